#include "messaging/colour_picker.h"

#include <QColorDialog>

namespace messaging {

ColourPicker::ColourPicker(QWidget* parent, const QString& objectName, QRect geometry) : QPushButton(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    setAccessibleName(QStringLiteral("文字颜色"));
    setToolTip(QStringLiteral("文字颜色"));
    SetColour(QColor(0, 0, 0));
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(colour_, window(), QStringLiteral("文字颜色"));
        if (chosen.isValid()) Choose(chosen);
    });
}

void ColourPicker::SetColour(QColor colour) {
    colour_ = colour;
    setStyleSheet(
        QStringLiteral("QPushButton { border-image: none; background: %1; border: 1px solid #8090a8; }")
            .arg(colour.name()));
    setAccessibleDescription(colour.name());
}

void ColourPicker::Choose(QColor colour) {
    SetColour(colour);
    emit colourChosen(colour);
}

}  // namespace messaging
