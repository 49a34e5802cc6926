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

// A frame holds the window: one read smaller is no frame yet (seen on X11 while the window
// manager reparents the window).
bool Plausible(const QRect& frame, const QWidget* window) {
    return frame.width() >= window->width() && frame.height() >= window->height();
}

// The window as it stands on the screen. A frameless window is its own frame: Qt's X11 reading
// of the manager's frame around it is at times wrong for a moment (a frame of 1 x 1 pixels).
QRect FrameOf(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return window->geometry();
    const QRect frame = window->frameGeometry();
    return Plausible(frame, window) ? frame : window->geometry();
}

// Places the window again by its frame once it is exposed after a show, then goes.
class PlaceWhenMapped : public QObject {
  public:
    PlaceWhenMapped(QWidget* window, const QWidget* owner)
        : QObject(window->windowHandle()), window_(window), owner_(owner) {
        setObjectName(kPlacer);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ && window_->windowHandle() == watched &&
            window_->windowHandle()->isExposed() && Place(window_, owner_)) {
            setObjectName(QString());  // done: a later show places anew
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

    // False while the manager is still framing the window (the frame may read smaller than the
    // window itself): the next exposure tries again.
    static bool Place(QWidget* window, const QWidget* owner) {
        const QRect frame = FrameOf(window);
        if (!Plausible(window->frameGeometry(), window) && !(window->windowFlags() & Qt::FramelessWindowHint))
            return false;
        const QPoint place = CentredPlace(frame.size(), owner);
        if (place != frame.topLeft()) window->move(place);
        return true;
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
    const QRect area = onOwner ? FrameOf(ownerWindow) : available;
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
    window->move(CentredPlace(FrameOf(window).size(), owner));
    QWindow* handle = window->windowHandle();
    // Already mapped (shown again while visible), or a platform without a window manager: done.
    if (!handle || handle->isExposed() || handle->findChild<QObject*>(kPlacer)) return;
    handle->installEventFilter(new PlaceWhenMapped(window, owner));
}

}  // namespace ui
