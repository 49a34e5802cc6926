#include "ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui {
namespace {

constexpr char kPlacer[] = "lnldlPlacer";

// Places the window again by its frame on its first exposure after a show, then goes.
class PlaceWhenMapped : public QObject {
  public:
    PlaceWhenMapped(QWidget* window, const QWidget* owner)
        : QObject(window->windowHandle()), window_(window), owner_(owner) {
        setObjectName(kPlacer);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ && window_->windowHandle() == watched &&
            window_->windowHandle()->isExposed()) {
            Place(window_, owner_);
            setObjectName(QString());  // done: a later show places anew
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

    static void Place(QWidget* window, const QWidget* owner) {
        const QPoint place = CentredPlace(window->frameGeometry().size(), owner);
        if (place != window->frameGeometry().topLeft()) window->move(place);
    }

  private:
    QPointer<QWidget> window_;
    QPointer<const QWidget> owner_;
};

}  // namespace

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

void CentreOnOwner(QWidget* window, const QWidget* owner) {
    PlaceWhenMapped::Place(window, owner);
    QWindow* handle = window->windowHandle();
    // Already mapped (shown again while visible), or a platform without a window manager: done.
    if (!handle || handle->isExposed() || handle->findChild<QObject*>(kPlacer)) return;
    handle->installEventFilter(new PlaceWhenMapped(window, owner));
}

}  // namespace ui
