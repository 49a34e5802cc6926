/*
 * Checks the page label of a list and the flipping of its sort order.
 */
#include "core/app_state.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(ListState, PageLabel) {
    ListState list;
    list.page = 2;
    list.totalPages = 7;
    EXPECT_EQ(list.PageLabel(), "2/7");
    // False gives "0/0" whatever the fields hold, here 2 and 7.
    EXPECT_EQ(list.PageLabel(false), "0/0");
    list.page = 1;
    list.totalPages = 0;  // records without a page count
    EXPECT_EQ(list.PageLabel(), "1/0");
}

TEST(ListState, FlipOrderReturnsToPageOne) {
    ListState list;
    list.page = 3;
    // Two flips show both directions, each from a page other than 1.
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
