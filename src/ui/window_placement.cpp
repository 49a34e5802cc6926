#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

QPoint CentredPlace(QSize size, const QWidget* owner) {
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    const bool onOwner = ownerWindow && ownerWindow->isVisible() && !ownerWindow->isMinimized();
    QScreen* screen = onOwner ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect area = onOwner ? ownerWindow->frameGeometry() : available;
    if (area.isEmpty()) return {};
    QRect placed(QPoint(), size);
    placed.moveCenter(area.center());
    if (available.isEmpty()) return placed.topLeft();
    // Larger than the screen: the top left stays visible, where the title and close button are.
    const int x = std::max(available.left(), std::min(placed.left(), available.right() + 1 - size.width()));
    const int y = std::max(available.top(), std::min(placed.top(), available.bottom() + 1 - size.height()));
    return {x, y};
}

}  // namespace ui
