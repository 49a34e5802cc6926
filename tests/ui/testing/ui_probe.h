#pragma once
// A probe that tells a busy window from a frozen one.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace testing_support {

// A window whose thread does not come back to its events for this long counts as frozen.
inline constexpr int kFrozenMs = 250;

// Ticks a 5 ms timer on the user-interface thread and keeps the longest time between two ticks:
// a window that serves its events while it waits shows short gaps only.
class UiProbe {
  public:
    UiProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longestGapMs_ = std::max(longestGapMs_, now - lastTickMs_);
            lastTickMs_ = now;
            ++ticks_;
        });
        clock_.start();
        timer_.start(5);
    }
    // Ends the probe; the time since the last tick counts as a gap too.
    void Stop() {
        timer_.stop();
        longestGapMs_ = std::max(longestGapMs_, clock_.elapsed() - lastTickMs_);
        elapsedMs_ = clock_.elapsed();
    }
    qint64 longestGapMs() const { return longestGapMs_; }
    qint64 elapsedMs() const { return elapsedMs_; }
    int ticks() const { return ticks_; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastTickMs_ = 0;
    qint64 longestGapMs_ = 0;
    qint64 elapsedMs_ = 0;
    int ticks_ = 0;
};

}  // namespace testing_support
