#include "mainwindow/x11_idle_query.h"

#ifdef LNLDL_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

namespace mainwindow {

#ifdef LNLDL_HAVE_XSS

struct X11IdleQuery::Handles {
    Display* display = nullptr;
    XScreenSaverInfo* info = nullptr;
    ~Handles() {
        if (info) XFree(info);
        if (display) XCloseDisplay(display);
    }
};

std::unique_ptr<X11IdleQuery> X11IdleQuery::Open() {
    auto handles = std::make_unique<Handles>();
    // A connection of its own: Qt's may be XCB without Xlib.
    handles->display = XOpenDisplay(nullptr);
    if (!handles->display) return nullptr;
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(handles->display, &eventBase, &errorBase)) return nullptr;
    handles->info = XScreenSaverAllocInfo();
    if (!handles->info) return nullptr;
    std::unique_ptr<X11IdleQuery> query(new X11IdleQuery);
    query->handles_ = std::move(handles);
    return query;
}

std::chrono::milliseconds X11IdleQuery::Idle() const {
    if (!XScreenSaverQueryInfo(handles_->display, DefaultRootWindow(handles_->display), handles_->info))
        return std::chrono::milliseconds{0};
    return std::chrono::milliseconds{handles_->info->idle};
}

#else

struct X11IdleQuery::Handles {};

std::unique_ptr<X11IdleQuery> X11IdleQuery::Open() {
    return nullptr;
}

std::chrono::milliseconds X11IdleQuery::Idle() const {
    return std::chrono::milliseconds{0};
}

#endif

X11IdleQuery::~X11IdleQuery() = default;

}  // namespace mainwindow
