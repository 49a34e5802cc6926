#pragma once
// The year box of the list windows: it shows the current year (from core's clock) and has no items
// until its list is first opened, which adds that year and the two before it.
#include "ui/choice_box.h"

namespace ui {

class YearBox : public ChoiceBox {
    Q_OBJECT
  public:
    YearBox(QWidget* parent, const QString& objectName, QRect geometry);

    QString Year() const { return currentText(); }
    void showPopup() override;
};

}  // namespace ui
