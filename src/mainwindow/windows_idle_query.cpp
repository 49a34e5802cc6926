#include <windows.h>

#include "mainwindow/desktop_idle_query.h"

namespace mainwindow {

struct DesktopIdleQuery::Handles {};

std::unique_ptr<DesktopIdleQuery> DesktopIdleQuery::Open(std::string_view qtPlatform) {
    // The session's input, whichever window has it; the offscreen platform has no desktop.
    if (qtPlatform == "offscreen") return nullptr;
    LASTINPUTINFO info{sizeof info, 0};
    if (!GetLastInputInfo(&info)) return nullptr;
    std::unique_ptr<DesktopIdleQuery> query(new DesktopIdleQuery);
    query->handles_ = std::make_unique<Handles>();
    return query;
}

std::chrono::milliseconds DesktopIdleQuery::Idle() const {
    LASTINPUTINFO info{sizeof info, 0};
    if (!GetLastInputInfo(&info)) return std::chrono::milliseconds{0};
    // Both are the tick count's 32 bits: the unsigned difference is right across its wrap (49.7 days).
    const DWORD idle = GetTickCount() - info.dwTime;
    return std::chrono::milliseconds{idle};
}

DesktopIdleQuery::~DesktopIdleQuery() = default;

const char* DesktopIdleQuery::Description() {
    return "desktop (GetLastInputInfo)";
}

}  // namespace mainwindow
