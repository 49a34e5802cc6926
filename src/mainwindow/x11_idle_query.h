#pragma once
// The X11 screen-saver extension's idle time, kept apart from Qt: the X11 headers define macros
// (None, Bool, Status) that break Qt's.
#include <chrono>
#include <memory>

namespace mainwindow {

class X11IdleQuery {
  public:
    // nullptr without a display, without the extension, or in a build without libXss.
    static std::unique_ptr<X11IdleQuery> Open();
    ~X11IdleQuery();
    X11IdleQuery(const X11IdleQuery&) = delete;
    X11IdleQuery& operator=(const X11IdleQuery&) = delete;

    // Time since the last input anywhere on the display; 0 when the server does not answer.
    std::chrono::milliseconds Idle() const;

  private:
    X11IdleQuery() = default;
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace mainwindow
