#include "ui/blocking.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/program_end.h"

namespace ui {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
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

// One blocking request on this thread: while it lives it swallows user input for the whole
// application and holds back close requests of windows. Requests nest (a timer's handler may send
// one while another waits); the innermost is `current`.
class BlockingScope : public QObject {
  public:
    BlockingScope() : outer_(current) {
        current = this;
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BlockingScope() override {
        QCoreApplication::instance()->removeEventFilter(this);
        current = outer_;
    }

    std::vector<QPointer<QWidget>> TakeHeldCloses() { return std::exchange(heldCloses_, {}); }

    static inline thread_local BlockingScope* current = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (IsUserInput(event->type())) return true;
        if (event->type() == QEvent::Close && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            auto* window = static_cast<QWidget*>(watched);
            event->ignore();  // the window stays; close() reports it was refused
            if (std::find(heldCloses_.begin(), heldCloses_.end(), window) == heldCloses_.end())
                heldCloses_.emplace_back(window);
            return true;
        }
        return false;
    }

  private:
    BlockingScope* outer_;
    std::vector<QPointer<QWidget>> heldCloses_;
};

// Delivers held close requests, in the order they came, once control is back in an event loop,
// that is after the handler that sent the request has finished. Each goes through the window's own
// close handling (which may ask, hide or destroy it); a request still running then holds it again.
void DeliverLater(std::vector<QPointer<QWidget>> closes) {
    if (closes.empty()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [closes = std::move(closes)] {
            if (ProgramEnding()) return;
            for (const QPointer<QWidget>& window : closes)
                if (window) window->close();
        },
        Qt::QueuedConnection);
}

}  // namespace

core::http::Response SendBlocking(const core::protocol::Call& call) {
    QFuture<core::http::Response> reply =
        QtConcurrent::run([call] { return core::protocol::SendDetailed(call); });
    std::vector<QPointer<QWidget>> heldCloses;
    {
        BlockingScope scope;
        QEventLoop loop;
        QFutureWatcher<core::http::Response> watcher;
        QObject::connect(&watcher, &QFutureWatcher<core::http::Response>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(reply);
        if (!reply.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The loop also ends when the program is ending; the reply is still awaited.
        reply.waitForFinished();
        // Input that arrived meanwhile was held back by the loop; let it reach the filter now, so
        // that no stale click acts after the reply.
        QCoreApplication::processEvents();
        heldCloses = scope.TakeHeldCloses();
    }
    DeliverLater(std::move(heldCloses));
    return reply.result();
}

bool RequestRunning() {
    return BlockingScope::current != nullptr;
}

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

void SendAsync(QObject* context, core::protocol::Call call,
               std::function<void(core::http::Response reply)> done) {
    RunAsync<core::http::Response>(
        context, [call = std::move(call)] { return core::protocol::SendDetailed(call); }, std::move(done));
}

}  // namespace ui
