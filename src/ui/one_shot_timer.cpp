/*
 * Runs a stored handler once per armed wait; arming again restarts the wait, and stopping cancels
 * it.
 */
#include "ui/one_shot_timer.h"

namespace ui {

OneShotTimer::OneShotTimer(QObject* parent, const QString& objectName, std::function<void()> handler)
    : QObject(parent), handler_(std::move(handler)) {
    setObjectName(objectName);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Keeps period() at 0 while the handler runs.
        timer_.stop();
        if (handler_) handler_();
    });
}

void OneShotTimer::Arm(int milliseconds) {
    timer_.start(milliseconds);
}

void OneShotTimer::Stop() {
    timer_.stop();
}

}  // namespace ui
