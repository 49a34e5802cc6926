#pragma once
// `颜色选择器1`: a button showing the chosen text colour; a click opens the colour dialog.
#include <QColor>
#include <QPushButton>

namespace messaging {

class ColourPicker : public QPushButton {
    Q_OBJECT
  public:
    ColourPicker(QWidget* parent, const QString& objectName, QRect geometry);

    QColor colour() const { return colour_; }
    // Shows the colour (no signal).
    void SetColour(QColor colour);
    // As if the agent picked `colour` in the dialog.
    void Choose(QColor colour);

  signals:
    void colourChosen(QColor colour);

  private:
    QColor colour_;
};

}  // namespace messaging
