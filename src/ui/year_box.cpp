/*
 * Shows the current local year as edit text and fills the drop-down list only when it is first
 * opened.
 */
#include "ui/year_box.h"

#include "core/clock.h"

namespace ui {

YearBox::YearBox(QWidget* parent, const QString& objectName, QRect geometry)
    : ChoiceBox(parent, objectName, geometry) {
    setEditText(QString::number(core::ToLocal(core::Now()).year));
    setAccessibleName(QStringLiteral("年份"));
}

void YearBox::showPopup() {
    if (count() == 0) {
        // Counted from the text shown, not the clock: 2024 lists 2024, 2023, 2022.
        const int year = currentText().toInt();
        addItems({QString::number(year), QString::number(year - 1), QString::number(year - 2)});
        setCurrentIndex(0);
    }
    ChoiceBox::showPopup();
}

}  // namespace ui
