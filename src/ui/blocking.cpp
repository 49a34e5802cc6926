#include "ui/blocking.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "ui/once_per_intent.h"
#include "ui/program_end.h"

namespace ui {
namespace {

// Input a running request holds until it ends: carried out then (a click, a key, a shortcut).
bool IsHeldInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
    }
}

// Input that makes no sense later (a wheel turn, a menu at a place): dropped while a request runs.
bool IsDroppedInput(QEvent::Type type) {
    switch (type) {
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

bool IsEscape(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
        case QEvent::Shortcut:
            return static_cast<const QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape);
        default:
            return false;
    }
}

// The widget an event acts on: the widget itself, or the owner of a shortcut.
QWidget* WidgetOf(QObject* receiver) {
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver);
    if (auto* shortcut = qobject_cast<QShortcut*>(receiver))
        return qobject_cast<QWidget*>(shortcut->parent());
    return nullptr;
}

struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

// How long a request runs before the windows show the wait cursor: a quick reply does not flicker.
constexpr int kBusyCursorAfterMs = 300;

// The blocking requests running on this thread (they nest: a timer's handler may send one while
// another waits). The outermost one watches the input of the whole application:
// - closing acts at once: close events, Escape and the title buttons (×) reach their window;
// - windows that appeared meanwhile (a question, a notice) take input as usual;
// - a click or an acting key that repeats a change under way is dropped (once_per_intent.h);
// - other clicks, keys and shortcuts are held and carried out, in order, once the last request
//   ended and its handler returned; a click whose control is gone, hidden or disabled by then is
//   refused with a beep;
// - windows deleted meanwhile are deleted only then, so the handler that sent the request never
//   goes on with a destroyed window.
class BlockingScope : public QObject {
  public:
    BlockingScope() {
        if (depth++ > 0) return;
        outermost = this;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) waiting_.emplace_back(window);
        busyCursor_.setSingleShot(true);
        connect(&busyCursor_, &QTimer::timeout, this, [this] {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            cursorSet_ = true;
        });
        busyCursor_.start(kBusyCursorAfterMs);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BlockingScope() override {
        if (--depth > 0) return;
        QCoreApplication::instance()->removeEventFilter(this);
        if (cursorSet_) QGuiApplication::restoreOverrideCursor();
        outermost = nullptr;
        DeliverLater(std::move(held_), std::move(deletions_));
    }

    static inline thread_local int depth = 0;
    static inline thread_local BlockingScope* outermost = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DeferredDelete && watched->isWidgetType()) {
            deletions_.emplace_back(watched);
            return true;
        }
        const bool held = IsHeldInput(event->type());
        if (!held && !IsDroppedInput(event->type())) return false;
        // Input from the window system reaches a window's QWindow first, which hands it on to the
        // widget under the pointer or with the focus as an event of its own: that one is judged.
        if (watched->isWindowType()) return false;
        QWidget* widget = WidgetOf(watched);
        if (IsEscape(event) || (widget && widget->property(kClosesWindow).toBool())) return false;
        if (held && ChangeIntent::Repeats(watched, event)) return true;  // once per intent: dropped
        if (widget && !Waiting(widget->window())) return false;
        if (held) held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

  private:
    bool Waiting(const QWidget* window) const {
        return std::find(waiting_.begin(), waiting_.end(), window) != waiting_.end();
    }

    static void DeliverLater(std::vector<HeldEvent> held, std::vector<QPointer<QObject>> deletions) {
        if (held.empty() && deletions.empty()) return;
        auto pending = std::make_shared<std::vector<HeldEvent>>(std::move(held));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pending, deletions = std::move(deletions)] {
                for (const QPointer<QObject>& object : deletions)
                    if (object) object->deleteLater();
                if (ProgramEnding()) return;
                for (HeldEvent& input : *pending) Deliver(input);
            },
            Qt::QueuedConnection);
    }

    static void Deliver(HeldEvent& input) {
        if (!input.receiver) return;
        const QWidget* widget = WidgetOf(input.receiver);
        const bool canAct = !widget || (widget->isVisible() && widget->isEnabled());
        if (!canAct) {
            if (input.event->type() == QEvent::MouseButtonRelease) QApplication::beep();
            return;
        }
        QCoreApplication::sendEvent(input.receiver, input.event.get());
    }

    std::vector<QPointer<QWidget>> waiting_;  // the windows shown when the request began
    std::vector<HeldEvent> held_;
    std::vector<QPointer<QObject>> deletions_;
    QTimer busyCursor_;
    bool cursorSet_ = false;
};

}  // namespace

core::http::Response SendBlocking(const core::protocol::Call& call) {
    const ChangeIntent intent(call);
    QFuture<core::http::Response> reply =
        QtConcurrent::run([call] { return core::protocol::SendDetailed(call); });
    {
        BlockingScope scope;
        QEventLoop loop;
        QFutureWatcher<core::http::Response> watcher;
        QObject::connect(&watcher, &QFutureWatcher<core::http::Response>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(reply);
        if (!reply.isFinished()) loop.exec();
        // The loop also ends when the program is ending; the reply is still awaited.
        reply.waitForFinished();
        // Input that arrived with the reply joins what is held.
        QCoreApplication::processEvents();
    }
    return reply.result();
}

bool RequestRunning() {
    return BlockingScope::depth > 0;
}

ReplyFor::ReplyFor(QWidget* window) : window_(window->window()), wasShown_(window_->isVisible()) {}

bool ReplyFor::Dropped() const {
    return !window_ || (wasShown_ && !window_->isVisible());
}

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

void SendAsync(QObject* context, core::protocol::Call call,
               std::function<void(core::http::Response reply)> done) {
    // The change's controls stay busy until its reply is handled or dropped with the context.
    auto intent = std::make_shared<const ChangeIntent>(call);
    RunAsync<core::http::Response>(
        context, [call = std::move(call)] { return core::protocol::SendDetailed(call); },
        [intent, done = std::move(done)](core::http::Response reply) {
            if (done) done(std::move(reply));
        });
}

}  // namespace ui
