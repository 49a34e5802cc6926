/*
 * Measures how quickly a run gets its first window on screen, then ends that run. ArmStartupProbe
 * reads two environment variables and, if the first is set, creates a watcher that filters every
 * event of the application. The first expose event of a visible window takes the filter off again,
 * reports the launch delay if a launch time was given, and starts a one-shot timer. When the timer
 * fires, the remaining figures are printed and the event loop is told to exit with 0.
 */
#include "app/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/peak_memory.h"
#include "platform/process_time.h"

namespace app {
namespace {

class ExposeWatcher : public QObject {
  public:
    ExposeWatcher(int milliseconds, long long launchNanoseconds)
        : QObject(QCoreApplication::instance()), milliseconds_(milliseconds), launch_(launchNanoseconds) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt also sends Expose when a window stops being visible, hence isExposed(); the
        // isWindowType() test before it is what makes the cast valid.
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            // Later expose events then start no second timer. The watcher itself stays alive, as
            // the timer's callback is tied to it.
            QCoreApplication::instance()->removeEventFilter(this);
            if (launch_ > 0) {
                const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count();
                // Both times are steady-clock nanoseconds, so a difference of 2500000 prints as
                // 2.500.
                std::fprintf(stderr, "startup-probe-exposed-ms %.3f\n",
                             static_cast<double>(now - launch_) / 1e6);
            }
            // The window paints while this event is handled; the timer starts counting after it.
            QTimer::singleShot(milliseconds_, this, [] {
                if (const std::optional<long long> peak = platform::PeakResidentKilobytes())
                    std::fprintf(stderr, "startup-probe-vmhwm-kb %lld\n", *peak);
                // The process's own count: under wine the parent's accounting misses the program.
                std::fprintf(stderr, "startup-probe-cpu-ms %.3f\n", platform::ProcessCpuSeconds() * 1e3);
                std::fflush(stderr);
                QCoreApplication::exit(0);
            });
        }
        // False passes the event on, so the window still gets it and paints.
        return false;
    }

  private:
    int milliseconds_;
    long long launch_;
};

}  // namespace

void ArmStartupProbe() {
    const char* milliseconds = std::getenv("LNLDL_STARTUP_PROBE_MS");
    if (milliseconds == nullptr || QCoreApplication::instance() == nullptr) return;
    const char* launch = std::getenv("LNLDL_STARTUP_PROBE_T0");
    // The application owns the watcher as its parent. Text that is no number gives 0: no added
    // delay for the first variable, no launch line for the second.
    new ExposeWatcher(std::atoi(milliseconds), launch != nullptr ? std::atoll(launch) : 0);
}

}  // namespace app
