#include "ui/year_box.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "core/clock.h"

namespace ui {

YearBox::YearBox(QWidget* parent, const QString& objectName, QRect geometry) : QComboBox(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    // Editable only to show a text without items; the agent picks from the list.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    setInsertPolicy(QComboBox::NoInsert);
    setEditText(QString::number(core::ToLocal(core::Now()).year));
    setAccessibleName(QStringLiteral("年份"));
    connect(this, &QComboBox::activated, this, [this](int index) { emit itemChosen(itemText(index)); });
}

void YearBox::showPopup() {
    if (count() == 0) {
        const int year = currentText().toInt();
        addItems({QString::number(year), QString::number(year - 1), QString::number(year - 2)});
        setCurrentIndex(0);
    }
    QComboBox::showPopup();
}

bool YearBox::eventFilter(QObject* watched, QEvent* event) {
    // A click on the text opens the list, as on a box that cannot be typed into.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        showPopup();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace ui
