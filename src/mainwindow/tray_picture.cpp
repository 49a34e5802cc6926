#include "mainwindow/tray_picture.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace mainwindow {
namespace {

// The program's icon in the sizes the resources hold, smallest first.
constexpr int kIconSizes[] = {16, 24, 32, 48};

QImage ProgramIcon(int devicePixels) {
    int size = kIconSizes[std::size(kIconSizes) - 1];
    for (int candidate : kIconSizes) {
        if (candidate >= devicePixels) {
            size = candidate;
            break;
        }
    }
    QImage icon(QStringLiteral(":/lnldl/icons/lnldl_%1.png").arg(size));
    icon = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (icon.width() != devicePixels)
        icon = icon.scaled(devicePixels, devicePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return icon;
}

QString CountText(long count) {
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

}  // namespace

QImage TrayPicture(long count, qreal ratio) {
    const int devicePixels = static_cast<int>(std::lround(kTrayPictureSize * ratio));
    QImage picture = ProgramIcon(devicePixels);
    picture.setDevicePixelRatio(ratio);
    if (count < 1) return picture;

    // Logical coordinates from here on: the painter maps them to device pixels.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString text = CountText(count);
    QFont font = painter.font();
    font.setPixelSize(text.size() > 2 ? 9 : 11);  // "99+" still fits the icon's width
    font.setBold(true);
    painter.setFont(font);
    // A disc for one digit, a pill as wide as the text for more, at most the icon's width.
    constexpr qreal kHeight = 14;
    const qreal width = std::min<qreal>(
        kTrayPictureSize, std::max(kHeight, painter.fontMetrics().horizontalAdvance(text) + 4.0));
    const QRectF badge(kTrayPictureSize - width, 0, width, kHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe0, 0x20, 0x20));
    painter.drawRoundedRect(badge, kHeight / 2, kHeight / 2);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, text);
    return picture;
}

QIcon TrayIcon(long count) {
    QIcon icon;
    QList<qreal> ratios{1.0, 2.0};
    const qreal screen = qApp ? qApp->devicePixelRatio() : 1.0;
    if (!ratios.contains(screen)) ratios.append(screen);
    for (qreal ratio : ratios) icon.addPixmap(QPixmap::fromImage(TrayPicture(count, ratio)));
    return icon;
}

}  // namespace mainwindow
