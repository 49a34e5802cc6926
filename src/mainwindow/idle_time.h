#pragma once
// How long nobody has touched the keyboard or mouse: the idle logout reads it at night.
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "core/clock.h"

namespace mainwindow {

class IdleTimeSource {
  public:
    virtual ~IdleTimeSource() = default;
    virtual std::chrono::milliseconds IdleTime() const = 0;
    // What is measured, for the about text and the logs of a test run.
    virtual QString Description() const = 0;
};

// The time since the last key, mouse or touch input to this program, on core's clock (so a test
// that moves the clock moves it). Watches the whole application through an event filter.
class ProgramInputIdleTime : public QObject, public IdleTimeSource {
  public:
    ProgramInputIdleTime();
    ~ProgramInputIdleTime() override;

    std::chrono::milliseconds IdleTime() const override;
    QString Description() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    core::TimePoint lastInput_;
};

// The X11 screen-saver extension's idle time of the whole desktop; nullptr where the session has
// no X11 display with that extension (Wayland, offscreen, a build without libXss).
std::unique_ptr<IdleTimeSource> MakeDesktopIdleTime();

// The desktop's idle time where the session reports it, otherwise this program's.
std::unique_ptr<IdleTimeSource> MakeIdleTimeSource();

}  // namespace mainwindow
