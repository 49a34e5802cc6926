#pragma once
// A drop-down list whose text cannot be typed into: it shows a text of its own even without items,
// a click on the text opens the list, and the item chosen there is reported. The year box and the
// payment windows' lists are built on it.
#include <QComboBox>

namespace ui {

class ChoiceBox : public QComboBox {
    Q_OBJECT
  public:
    ChoiceBox(QWidget* parent, const QString& objectName, QRect geometry);

  signals:
    // An item was chosen from the list (also when it is the one shown).
    void itemChosen(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Space opens the list, as on a box that cannot be typed into (its text box would swallow it).
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool pressedOnText_ = false;
};

}  // namespace ui
