#include "ui/choice_box.h"

#include <QKeyEvent>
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
    // A click on the text opens the list, as on a box that cannot be typed into. It opens on the
    // release: opened on the press, the list would take the release that follows (the display routes
    // it to the open list) and close at once.
    if (watched == lineEdit()) {
        // Read as a mouse event only in the cases that are one.
        const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (mouse()->button() != Qt::LeftButton) break;
                pressedOnText_ = true;
                return true;
            case QEvent::MouseButtonRelease:
                if (mouse()->button() != Qt::LeftButton || !pressedOnText_) break;
                pressedOnText_ = false;
                if (lineEdit()->rect().contains(mouse()->position().toPoint())) showPopup();
                return true;
            case QEvent::MouseMove:
                // No text is selected by dragging over it.
                if (pressedOnText_) return true;
                break;
            default:
                break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ChoiceBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        showPopup();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace ui
