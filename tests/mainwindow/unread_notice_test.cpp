// When a new unread count earns a desktop notice, and what it says.
#include "mainwindow/unread_notice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mainwindow {
namespace {

TEST(UnreadNotice, OnlyARiseWhileTheAgentIsAwayAndOneSummaryAfterTheLogin) {
    struct Case {
        const char* what;
        // Filled by position in the rows below: the count before, the count now, whether this is
        // the first count, and whether the agent is looking.
        UnreadChange change;
        std::optional<std::string> body;
    };
    // The first count is worded as a total, later ones as the difference: 3 to 5 gives 2 new, 5 in
    // all. From 0 the total would equal the rise, so it is left out. Counts past 99 stay exact:
    // 120 - 99 = 21.
    const Case cases[] = {
        {"first count, away: one summary", {0, 5, true, false}, "您有 5 条未读消息"},
        {"first count, looking", {0, 5, true, true}, std::nullopt},
        {"first count of none", {0, 0, true, false}, std::nullopt},
        {"a rise from an empty badge", {0, 1, false, false}, "收到 1 条新消息"},
        {"a rise over unread ones", {3, 5, false, false}, "收到 2 条新消息，共 5 条未读"},
        {"a rise while looking", {3, 5, false, true}, std::nullopt},
        {"the same count again", {5, 5, false, false}, std::nullopt},
        {"fewer: read elsewhere", {5, 4, false, false}, std::nullopt},
        {"a failed request reads 0", {5, 0, false, false}, std::nullopt},
        {"outdated version", {0, -1, false, false}, std::nullopt},
        {"outdated as the first reply", {0, -1, true, false}, std::nullopt},
        {"a count past 99", {99, 120, false, false}, "收到 21 条新消息，共 120 条未读"},
    };
    for (const Case& c : cases) {
        // All rows share one expectation, so the trace tells which one failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UnreadNoticeBody(c.change), c.body);
    }
}

}  // namespace
}  // namespace mainwindow
