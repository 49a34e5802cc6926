#pragma once
// Requests from the user-interface thread, and waiting there, without freezing the windows; and
// requests that run off it and report back to a window that may be gone by then.
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

#include "core/protocol/endpoints.h"

namespace ui {

// Sends the call through core's one request routine on a worker thread and returns what came
// back: the body with its HTTP status, or the transport error (Response::answered() tells a reply
// from no answer; the status tells an error page). Meanwhile the windows repaint and timers (the loading
// picture included) keep running, but no click or key is taken: user input is dropped until the reply is
// there, as the window is busy. Requests to close a window that arrive meanwhile (a close button
// pressed by a timer's handler, the window manager's close) are held and delivered once the reply
// is there, so the handler that called this never goes on with a destroyed window.
core::http::Response SendBlocking(const core::protocol::Call& call);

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
