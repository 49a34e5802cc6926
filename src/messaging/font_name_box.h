#pragma once
// The composer's list of the machine's font names. A name longer than the box is shortened with
// "…" in the box (the whole name in its tooltip) rather than cut off; the open list, as wide as
// its longest name, shows each whole where it is chosen.
#include <QComboBox>

namespace messaging {

class FontNameBox : public QComboBox {
    Q_OBJECT
  public:
    FontNameBox(QWidget* parent, const QString& objectName, QRect geometry, const QString& accessibleName);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace messaging
