#pragma once
// How long the whole desktop has had no keyboard or mouse input, as the system reports it: the
// X11 screen-saver extension on Linux (x11_idle_query.cpp), GetLastInputInfo on Windows
// (windows_idle_query.cpp). Kept apart from Qt: the X11 headers define macros (None, Bool, Status)
// that break Qt's.
#include <chrono>
#include <memory>
#include <string_view>

namespace mainwindow {

class DesktopIdleQuery {
  public:
    // The query for a session drawn by Qt's platform plugin `qtPlatform` ("xcb", "windows", ...);
    // nullptr where that session has no idle time to ask for (offscreen, Wayland, a Linux build
    // without libXss, no display).
    static std::unique_ptr<DesktopIdleQuery> Open(std::string_view qtPlatform);
    ~DesktopIdleQuery();
    DesktopIdleQuery(const DesktopIdleQuery&) = delete;
    DesktopIdleQuery& operator=(const DesktopIdleQuery&) = delete;

    // Time since the last input anywhere on the desktop; 0 when the system does not answer.
    std::chrono::milliseconds Idle() const;
    // What is measured, for the about text and the logs of a test run.
    static const char* Description();

  private:
    DesktopIdleQuery() = default;
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace mainwindow
