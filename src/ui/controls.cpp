/*
 * Builds named, placed controls that their parent widget owns, and picks the picture file that
 * suits the screen. PictureBox loads its pixmap through PictureFor and turns a left release inside
 * its bounds into clicked.
 */
#include "ui/controls.h"

#include <QFile>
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
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    // Set before the text: a label given its text in Qt's guessing format would already have
    // read it as rich text (and loaded the pictures it names).
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& objectName, const QString& text, QRect geometry) {
    return MakeTextControl<QLineEdit>(parent, objectName, text, geometry);
}

QString PictureFor(const QString& resource, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0) return resource;
    const qsizetype dot = resource.lastIndexOf('.');
    // A name without a dot gives -1 and comes back unchanged, as does one whose only dot is its
    // first character.
    if (dot <= 0) return resource;
    const QString sharper = resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
    return QFile::exists(sharper) ? sharper : resource;
}

PictureBox::PictureBox(QWidget* parent, const QString& objectName, QRect geometry) : QLabel(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::ShowPicture(const QString& resource) {
    // Keeps the name as passed in, so picture() never returns the "@2x" variant.
    picture_ = resource;
    setPixmap(QPixmap(PictureFor(resource, devicePixelRatioF())));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the box and released outside it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace ui
