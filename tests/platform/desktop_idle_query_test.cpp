// The desktop's idle time on Windows: asked of the session, it grows while nobody types.
#include "mainwindow/desktop_idle_query.h"

#include <gtest/gtest.h>

#include <chrono>

namespace mainwindow {
namespace {

using namespace std::chrono_literals;

TEST(DesktopIdleQuery, TheSessionsIdleTimeGrowsWithoutInput) {
    EXPECT_EQ(DesktopIdleQuery::Open("offscreen"), nullptr);
    const auto query = DesktopIdleQuery::Open("windows");
    ASSERT_NE(query, nullptr);
    const std::chrono::milliseconds first = query->Idle();
    EXPECT_LT(first, 24h);
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (query->Idle() <= first && std::chrono::steady_clock::now() < until) {
    }
    EXPECT_GT(query->Idle(), first);
    EXPECT_STREQ(DesktopIdleQuery::Description(), "desktop (GetLastInputInfo)");
}

}  // namespace
}  // namespace mainwindow
