#include "payment/skin.h"

#include <QLabel>
#include <QPushButton>

namespace payment {

void ApplyAccentSkin(QPushButton* button) {
    button->setProperty("accent", true);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border-image: url(:/lnldl/payment/accent_button.png) 6 6 6 6 stretch stretch; "
        "border: 6px; font-size: 15px; }"
        "QPushButton:hover { border-image: url(:/lnldl/payment/accent_button_hover.png) 6 6 6 6 stretch "
        "stretch; }"
        "QPushButton:pressed { border-image: url(:/lnldl/payment/accent_button_pressed.png) 6 6 6 6 "
        "stretch stretch; }"));
}

void StyleHeading(QLabel* heading) {
    QFont font = heading->font();
    font.setPixelSize(20);
    font.setBold(true);
    heading->setFont(font);
}

}  // namespace payment
