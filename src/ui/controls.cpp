#include "ui/controls.h"

#include <QMouseEvent>

namespace ui {

QPushButton* MakeButton(QWidget* parent, const QString& objectName, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& objectName, const QString& text, QRect geometry) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setGeometry(geometry);
    return edit;
}

PictureBox::PictureBox(QWidget* parent, const QString& objectName, QRect geometry) : QLabel(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::ShowPicture(const QString& resource) {
    picture_ = resource;
    setPixmap(QPixmap(resource));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace ui
