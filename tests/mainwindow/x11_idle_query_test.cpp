// The desktop's idle time under X11: asked of the display through the screen-saver extension
// (whose libraries the query opens itself), it grows while nobody types. Run under xvfb-run.
#include <gtest/gtest.h>

#include <chrono>

#include "mainwindow/desktop_idle_query.h"

namespace mainwindow {
namespace {

using namespace std::chrono_literals;

TEST(X11IdleQuery, OnlyAnX11SessionIsAsked) {
    for (const char* platform : {"offscreen", "wayland", "minimal"})
        EXPECT_EQ(DesktopIdleQuery::Open(platform), nullptr) << platform;
}

TEST(X11IdleQuery, TheDisplaysIdleTimeGrowsWithoutInput) {
    const auto query = DesktopIdleQuery::Open("xcb");
    ASSERT_NE(query, nullptr) << "no X display with the screen-saver extension";
    const std::chrono::milliseconds first = query->Idle();
    EXPECT_LT(first, 24h);
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (query->Idle() <= first && std::chrono::steady_clock::now() < until) {
    }
    EXPECT_GT(query->Idle(), first);
    EXPECT_STREQ(DesktopIdleQuery::Description(), "desktop (X11 screen-saver extension)");
}

}  // namespace
}  // namespace mainwindow
