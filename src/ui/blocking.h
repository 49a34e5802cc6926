#pragma once
// Requests from the user-interface thread, and waiting there, without freezing the windows; and
// requests that run off it and report back to a window that may be gone by then.
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

#include "core/protocol/call.h"

namespace ui {

// Sends the call through core's one request routine on a worker thread and returns what came
// back: the body with its HTTP status, or the transport error (Response::answered() tells a reply
// from no answer; the status tells an error page). Meanwhile the windows repaint and timers (the loading
// picture included) keep running, and closing acts at once: a window's close (the window manager's,
// its title button ×, Escape) reaches the window while the request runs, so a window goes at once and
// the main window asks its exit question. A call that changes something (Call::changes) runs once
// per intent: a further click, Enter or Space on the control that sent it is dropped, not held, and
// the control looks busy (once_per_intent.h). Other clicks, keys and shortcuts on the windows that were
// shown when the request began are held and carried out in order once it ended (a click whose control
// is gone, hidden or disabled by then is refused with a beep); windows opened meanwhile take input as
// usual. After a moment the wait cursor shows. A window deleted meanwhile is deleted once the
// handler that called this has returned, so the handler never goes on with a destroyed window; it
// drops the late reply of a closed window (ReplyFor).
core::http::Response SendBlocking(const core::protocol::Call& call);

// Taken before a blocking request: Dropped() tells afterwards that the window it was sent for was
// closed meanwhile, so the late reply changes nothing.
class ReplyFor {
  public:
    explicit ReplyFor(QWidget* window);
    bool Dropped() const;

  private:
    QPointer<QWidget> window_;
    bool wasShown_;
};

// The property that marks a control closing its window (the title bar's ×): its clicks act while a
// request runs.
inline constexpr char kClosesWindow[] = "closesWindow";

// True while a SendBlocking call is waiting on this thread.
bool RequestRunning();

// Returns after `milliseconds`, letting every pending event run meanwhile (input included).
void Wait(int milliseconds);

// Runs `work` on a worker thread; `done` gets its result on the user-interface thread, unless
// `context` was destroyed first, in which case the result is dropped.
template <typename Result>
void RunAsync(QObject* context, std::function<Result()> work, std::function<void(Result)> done) {
    auto* watcher = new QFutureWatcher<Result>(context);  // goes with the context
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, context, [watcher, done = std::move(done)] {
        Result result = watcher->result();
        watcher->deleteLater();
        if (done) done(std::move(result));
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// The asynchronous form of SendBlocking: what came back reaches `done` on the user-interface thread.
void SendAsync(QObject* context, core::protocol::Call call,
               std::function<void(core::http::Response reply)> done);

}  // namespace ui
