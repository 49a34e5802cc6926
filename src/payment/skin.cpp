#include "payment/skin.h"

#include <QPushButton>
#include <QWidget>

namespace payment {

void ApplyAccentSkin(QPushButton* button) {
    button->setProperty("accent", true);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border-image: url(:/lnldl/payment/accent_button.png) 6 6 6 6 stretch stretch; "
        "border: 6px; font-size: 15px; }"
        "QPushButton:hover { border-image: url(:/lnldl/payment/accent_button_hover.png) 6 6 6 6 stretch "
        "stretch; }"
        "QPushButton:pressed { border-image: url(:/lnldl/payment/accent_button_pressed.png) 6 6 6 6 "
        "stretch stretch; }"
        // The skin's yellow frame where the keyboard is: this sheet takes the skin's place.
        "QPushButton:focus { border-image: none; border: 2px solid #ffd24a; border-radius: 4px; "
        "padding: 4px; background: #c2410c; }"
        // Greyed while the window cannot take the order, not the orange of a button that acts.
        "QPushButton:disabled { border-image: none; border: 1px solid #6b7280; border-radius: 4px; "
        "background: #4b5060; color: #9aa0aa; }"));
}

void StyleChoiceMarks(QWidget* window) {
    // The sheet reaches the window's children too. A 14 pixel mark with its 1 pixel borders is 16
    // wide, so a radius of 8 makes it round.
    window->setStyleSheet(QStringLiteral(
        "QRadioButton::indicator, QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid "
        "#8cbcf5; "
        "background: #202838; }"
        "QRadioButton::indicator { border-radius: 8px; }"
        "QCheckBox::indicator { border-radius: 2px; }"
        "QRadioButton::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: "
        "0.5, "
        "fy: 0.5, stop: 0 #7fb8ff, stop: 0.5 #7fb8ff, stop: 0.6 #202838, stop: 1 #202838); }"
        "QCheckBox::indicator:checked { background: #2873cc; image: url(:/lnldl/payment/tick.png); }"
        "QRadioButton::indicator:focus, QCheckBox::indicator:focus { border-color: #ffffff; }"));
}

}  // namespace payment
