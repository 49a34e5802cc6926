#include "messaging/colour_picker.h"

#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QLineEdit>

#include "ui/stock_dialog.h"

namespace messaging {
namespace {

// The colour dialog's box of the colour's code ("#ff0000"): its one line edit that is not a
// part of a spin box.
QLineEdit* CodeBox(const QColorDialog& dialog) {
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(box->parentWidget())) return box;
    return nullptr;
}

}  // namespace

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
        ui::NameStockDialog(&dialog, {{CodeBox(dialog), QStringLiteral("颜色代码")}});
        if (dialog.exec() == QDialog::Accepted && dialog.currentColor().isValid())
            Choose(dialog.currentColor());
    });
}

void ColourPicker::SetColour(QColor colour) {
    colour_ = colour;
    setStyleSheet(
        QStringLiteral("QPushButton { border-image: none; background: %1; border: 1px solid #8090a8; }"
                       // The skin's frame where the keyboard is: this sheet takes the skin's place.
                       "QPushButton:focus { border: 2px solid #ffd24a; }")
            .arg(colour.name()));
    setAccessibleDescription(colour.name());
}

void ColourPicker::Choose(QColor colour) {
    SetColour(colour);
    emit colourChosen(colour);
}

}  // namespace messaging
