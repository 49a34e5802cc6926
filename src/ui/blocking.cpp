#include "ui/blocking.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace ui {
namespace {

int g_requestDepth = 0;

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

// Swallows user input for the whole application while it lives.
class InputBlocker : public QObject {
  public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override { return IsUserInput(event->type()); }
};

}  // namespace

std::string SendBlocking(const core::protocol::Call& call) {
    QFuture<std::string> reply = QtConcurrent::run([call] { return core::protocol::Send(call); });
    {
        InputBlocker blocker;
        ++g_requestDepth;
        QEventLoop loop;
        QFutureWatcher<std::string> watcher;
        QObject::connect(&watcher, &QFutureWatcher<std::string>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(reply);
        if (!reply.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The loop also ends when the program is ending; the reply is still awaited.
        reply.waitForFinished();
        // Input that arrived meanwhile was held back by the loop; let it reach the blocker now,
        // so that no stale click acts after the reply.
        QCoreApplication::processEvents();
        --g_requestDepth;
    }
    return reply.result();
}

bool RequestRunning() {
    return g_requestDepth > 0;
}

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace ui
