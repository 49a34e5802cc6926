/*
 * Feeds RegionPage small GBK replies and checks the page it makes: which records become rows, how
 * the agency kind turns into a coloured word, and what is left when the reply is a plain message.
 */
#include "finance/region_rows.h"

#include <gtest/gtest.h>

#include "reply_bytes.h"

namespace finance {
namespace {

using finance_test::Column;
using finance_test::Replied;

TEST(RegionPage, ExactlyFiveFieldsAndTheKindOfAgency) {
    const ui::PageResult page =
        RegionPage(Replied("北京,2015-01-01 00:00:00,2016-01-01 00:00:00,0,10|"
                           "上海,2015-01-01 00:00:00,2016-01-01 00:00:00,1,8,多余|"  // 6 fields: skipped
                           "杭州,2015-01-01 00:00:00,2016-01-01 00:00:00,1|"         // 4 fields: skipped
                           "武汉,2015-02-01 00:00:00,2016-02-01 00:00:00,2,6|{2}"));
    ASSERT_EQ(page.kind, core::protocol::ReplyKind::Value);
    EXPECT_EQ(page.totalPages, 2);
    ASSERT_EQ(page.rows.size(), 2u);
    const ui::GridRow beijing{{"1"},          {"北京"}, {"2015-01-01 00:00:00"}, {"2016-01-01 00:00:00"},
                              {"独享", kRed}, {"10"}};
    EXPECT_EQ(page.rows[0], beijing);
    // Kind 0 gives 独享 in red, as in the first row, and kind 2 gives 共享 in yellow.
    EXPECT_EQ(page.rows[1][4], (ui::GridCell{"共享", kYellow}));
    // A row's number is its record's place in the reply, so the two skipped records leave a gap:
    // 北京 is 1 and 武汉 is 4.
    EXPECT_EQ(Column(page.rows, 0), (std::vector<std::string>{"1", "4"}));
}

TEST(RegionPage, NoCommaMeansNoRegions) {
    for (const std::string reply : {"您还不是区域代理", ""}) {
        const ui::PageResult page = RegionPage(Replied(reply));
        EXPECT_NE(page.kind, core::protocol::ReplyKind::Value) << reply;
        EXPECT_EQ(page.message.toStdString(), reply);
        EXPECT_TRUE(page.rows.empty());
    }
}

}  // namespace
}  // namespace finance
