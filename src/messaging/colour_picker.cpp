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
        QColorDialog dialog(colour_, window());
        dialog.setWindowTitle(QStringLiteral("文字颜色"));
        // The skin's white text needs the dark ground here as well.
        dialog.setStyleSheet(
            QStringLiteral("QColorDialog { background: #202838; }"
                           "QSpinBox { background: #161b25; color: #ffffff; border: 1px solid #4a5a78; }"));
        if (dialog.exec() == QDialog::Accepted && dialog.currentColor().isValid())
            Choose(dialog.currentColor());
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
