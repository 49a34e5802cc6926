/*
 * Reads how long the whole X11 display has been without input, through the screen-saver extension.
 * Open does the work that can fail, in order: load the libraries, connect, check for the
 * extension, allocate the reply buffer; it returns nullptr at the first step that fails. Idle then
 * reuses that connection and buffer on each call. Built without LNLDL_HAVE_XSS, Open returns
 * nullptr and Idle zero.
 */
#include "mainwindow/desktop_idle_query.h"

#ifdef LNLDL_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "platform/shared_library.h"
#endif

namespace mainwindow {

#ifdef LNLDL_HAVE_XSS
namespace {

// libX11 and libXss, opened when the main window first asks rather than linked: the login window
// never does.
struct X11Library {
    // decltype takes the exact signature from the X11 headers without using the function, so no
    // link dependency arises.
    decltype(&XOpenDisplay) openDisplay;
    decltype(&XCloseDisplay) closeDisplay;
    decltype(&XDefaultRootWindow) rootWindow;
    decltype(&XFree) free;
    decltype(&XScreenSaverQueryExtension) queryExtension;
    decltype(&XScreenSaverAllocInfo) allocInfo;
    decltype(&XScreenSaverQueryInfo) queryInfo;
};

const X11Library* X11() {
    return platform::LoadOnce<X11Library>([](X11Library& x11) {
        using platform::FindFunction;
        void* xlib = platform::OpenSharedLibrary("X11", 6);
        void* xss = platform::OpenSharedLibrary("Xss", 1);
        // Both libraries and all seven functions must be found; one missing makes the whole load
        // fail, so a table that Open receives has no gaps.
        return xlib != nullptr && xss != nullptr && FindFunction(xlib, "XOpenDisplay", x11.openDisplay) &&
               FindFunction(xlib, "XCloseDisplay", x11.closeDisplay) &&
               FindFunction(xlib, "XDefaultRootWindow", x11.rootWindow) &&
               FindFunction(xlib, "XFree", x11.free) &&
               FindFunction(xss, "XScreenSaverQueryExtension", x11.queryExtension) &&
               FindFunction(xss, "XScreenSaverAllocInfo", x11.allocInfo) &&
               FindFunction(xss, "XScreenSaverQueryInfo", x11.queryInfo);
    });
}

}  // namespace

struct DesktopIdleQuery::Handles {
    const X11Library* x11 = nullptr;
    Display* display = nullptr;
    XScreenSaverInfo* info = nullptr;
    // Also cleans up after an Open that stopped halfway, hence the two tests. The table pointer is
    // set before either resource, so it is valid whenever one of them is. Both calls go through
    // the loaded functions, not linked ones.
    ~Handles() {
        if (info) x11->free(info);
        if (display) x11->closeDisplay(display);
    }
};

std::unique_ptr<DesktopIdleQuery> DesktopIdleQuery::Open(std::string_view qtPlatform) {
    // Only a session drawn through X11 has a display to ask; the offscreen and Wayland platforms
    // have none, even where DISPLAY happens to be set.
    if (qtPlatform != "xcb") return nullptr;
    const X11Library* x11 = X11();
    if (x11 == nullptr) return nullptr;
    auto handles = std::make_unique<Handles>();
    handles->x11 = x11;
    // A connection of its own: Qt's may be XCB without Xlib.
    handles->display = x11->openDisplay(nullptr);
    // From here on an early return destroys handles, which closes the connection if it was opened.
    if (!handles->display) return nullptr;
    // The extension's event and error numbers must have somewhere to go, but only its presence
    // matters here.
    int eventBase = 0, errorBase = 0;
    if (!x11->queryExtension(handles->display, &eventBase, &errorBase)) return nullptr;
    handles->info = x11->allocInfo();
    if (!handles->info) return nullptr;
    std::unique_ptr<DesktopIdleQuery> query(new DesktopIdleQuery);
    query->handles_ = std::move(handles);
    return query;
}

std::chrono::milliseconds DesktopIdleQuery::Idle() const {
    const X11Library* x11 = handles_->x11;
    // The server's answer overwrites the one buffer in handles_, although Idle is const, so calls
    // on the same object must not overlap.
    if (!x11->queryInfo(handles_->display, x11->rootWindow(handles_->display), handles_->info))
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

// Defaulted here, after Handles is defined in either build, because deleting the handles needs the
// complete type.
DesktopIdleQuery::~DesktopIdleQuery() = default;

const char* DesktopIdleQuery::Description() {
    return "desktop (X11 screen-saver extension)";
}

}  // namespace mainwindow
