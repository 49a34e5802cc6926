/*
 * Checks a list's page label and what reversing its sort order does to the current page.
 */
#include "core/list_state.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(ListState, PageLabel) {
    struct Case {
        int page, total;
        bool hasRecords;
        const char* label;
    };
    // Without records the label is "0/0" whatever the counters hold; with them, a total of zero
    // still shows as "1/0".
    for (const Case& c : {Case{2, 7, true, "2/7"}, Case{2, 7, false, "0/0"}, Case{1, 0, true, "1/0"},
                          Case{12, 12, true, "12/12"}}) {
        ListState list;
        list.page = c.page;
        list.totalPages = c.total;
        EXPECT_EQ(list.PageLabel(c.hasRecords), c.label) << c.page << "/" << c.total;
    }
}

// A fresh list must start descending, since its first flip gives "ASC".
TEST(ListState, FlipOrderReturnsToPageOne) {
    ListState list;
    list.page = 3;
    list.FlipOrder();
    EXPECT_EQ(list.order, "ASC");
    EXPECT_EQ(list.page, 1);
    list.page = 2;
    list.FlipOrder();
    EXPECT_EQ(list.order, "DESC");
    EXPECT_EQ(list.page, 1);
}

}  // namespace
}  // namespace core
