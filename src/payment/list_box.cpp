#include "payment/list_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>

namespace payment {

ListBox::ListBox(QWidget* parent, const QString& objectName, QRect geometry, const QString& accessibleName)
    : QComboBox(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    setAccessibleName(accessibleName);
    view()->setAccessibleName(accessibleName);  // the open list reads as the box it belongs to
    // Editable only to show a text without items; the agent picks from the list.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int index) { emit itemChosen(itemText(index)); });
}

void ListBox::SetText(const QString& text) {
    setCurrentIndex(findText(text, Qt::MatchExactly));
    setEditText(text);
}

void ListBox::SetItems(const QStringList& texts, const QIcon& icon) {
    const QString shown = Text();
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& text : texts) addItem(icon, text);
    SetText(shown);
}

void ListBox::showPopup() {
    emit aboutToOpen();
    QComboBox::showPopup();
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    // A press on the text opens the list, as on a box that cannot be typed into.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        showPopup();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace payment
