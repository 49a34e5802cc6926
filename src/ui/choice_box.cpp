#include "ui/choice_box.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace ui {

ChoiceBox::ChoiceBox(QWidget* parent, const QString& objectName, QRect geometry) : QComboBox(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    // Editable only to show a text without items; the agent picks from the list.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int index) { emit itemChosen(itemText(index)); });
}

bool ChoiceBox::eventFilter(QObject* watched, QEvent* event) {
    // A click on the text opens the list, as on a box that cannot be typed into.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        showPopup();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace ui
