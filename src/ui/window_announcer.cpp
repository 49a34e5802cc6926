#include "ui/window_announcer.h"

#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <mutex>

#include "ui/skinned_window.h"

namespace ui {
namespace {

// Set on a window once it was announced, and on every control a reader already knows from it.
constexpr char kAnnounced[] = "lnldlAnnounced";

bool Announced(const QWidget* widget) {
    return widget->property(kAnnounced).toBool();
}

void Send(QWidget* widget, QAccessible::Event kind) {
    QAccessibleEvent event(widget, kind);
    QAccessible::updateAccessibility(&event);
}

bool IsAnnouncedWindow(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop &&
           type != Qt::SplashScreen;
}

class Announcer : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (Announced(widget)) return false;
        if (IsAnnouncedWindow(widget)) {
            // Its controls come with it: the reader reads them from the window it was told of.
            for (QWidget* child : widget->findChildren<QWidget*>()) child->setProperty(kAnnounced, true);
            widget->setProperty(kAnnounced, true);
            Send(widget, QAccessible::ObjectCreated);
        } else if (!widget->isWindow() && Announced(widget->window())) {
            // Made after its window was read (a hint, a row of buttons made on demand).
            for (QWidget* child : widget->findChildren<QWidget*>()) child->setProperty(kAnnounced, true);
            widget->setProperty(kAnnounced, true);
            Send(widget, QAccessible::ObjectCreated);
        }
        return false;
    }
};

class SkinnedWindowFace : public QAccessibleWidget {
  public:
    explicit SkinnedWindowFace(QWidget* window) : QAccessibleWidget(window, RoleOf(window)) {}

  private:
    static QAccessible::Role RoleOf(const QWidget* window) {
        const QVariant own = window->property(kAccessibleRole);
        if (own.isValid()) return static_cast<QAccessible::Role>(own.toInt());
        return window->parentWidget() ? QAccessible::Dialog : QAccessible::Window;
    }
};

}  // namespace

QAccessibleInterface* SkinnedWindowAccessible(const QString&, QObject* object) {
    auto* window = qobject_cast<SkinnedWindow*>(object);
    return window ? new SkinnedWindowFace(window) : nullptr;
}

void AnnounceAlert(QWidget* box, bool wasShowing) {
    if (wasShowing) {
        Send(box, QAccessible::ObjectHide);
        Send(box, QAccessible::ObjectShow);
    }
    Send(box, QAccessible::Alert);
}

void AnnounceNewWindows() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        QAccessible::installFactory(SkinnedWindowAccessible);
        // Lives as long as the application, which owns it.
        qApp->installEventFilter(new Announcer(qApp));
    });
}

}  // namespace ui
