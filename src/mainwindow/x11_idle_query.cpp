#include "mainwindow/desktop_idle_query.h"

#ifdef LNLDL_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

namespace mainwindow {

#ifdef LNLDL_HAVE_XSS

struct DesktopIdleQuery::Handles {
    Display* display = nullptr;
    XScreenSaverInfo* info = nullptr;
    ~Handles() {
        if (info) XFree(info);
        if (display) XCloseDisplay(display);
    }
};

std::unique_ptr<DesktopIdleQuery> DesktopIdleQuery::Open(std::string_view qtPlatform) {
    // Only a session drawn through X11 has a display to ask; the offscreen and Wayland platforms
    // have none, even where DISPLAY happens to be set.
    if (qtPlatform != "xcb") return nullptr;
    auto handles = std::make_unique<Handles>();
    // A connection of its own: Qt's may be XCB without Xlib.
    handles->display = XOpenDisplay(nullptr);
    if (!handles->display) return nullptr;
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(handles->display, &eventBase, &errorBase)) return nullptr;
    handles->info = XScreenSaverAllocInfo();
    if (!handles->info) return nullptr;
    std::unique_ptr<DesktopIdleQuery> query(new DesktopIdleQuery);
    query->handles_ = std::move(handles);
    return query;
}

std::chrono::milliseconds DesktopIdleQuery::Idle() const {
    if (!XScreenSaverQueryInfo(handles_->display, DefaultRootWindow(handles_->display), handles_->info))
        return std::chrono::milliseconds{0};
    return std::chrono::milliseconds{handles_->info->idle};
}

#else

struct DesktopIdleQuery::Handles {};

std::unique_ptr<DesktopIdleQuery> DesktopIdleQuery::Open(std::string_view) {
    return nullptr;
}

std::chrono::milliseconds DesktopIdleQuery::Idle() const {
    return std::chrono::milliseconds{0};
}

#endif

DesktopIdleQuery::~DesktopIdleQuery() = default;

const char* DesktopIdleQuery::Description() {
    return "desktop (X11 screen-saver extension)";
}

}  // namespace mainwindow
