/*
 * Feeds hand-written replies to ConsumptionPage and compares the cells, row numbers, page count
 * and message that come out, with no window or service involved. The replies are built around
 * kRecord by ListReply or Replied. A reply with a record separator must give rows; one without it
 * must give its whole text as a message, no rows and a page count of 0.
 */
#include "finance/consumption_rows.h"

#include <gtest/gtest.h>

#include "reply_bytes.h"

namespace finance {
namespace {

using finance_test::Column;
using finance_test::ListReply;
using finance_test::Replied;

// Nine fields, the number a record needs to be shown. The fifth, the ratio, comes without a
// percent sign.
const std::string kRecord = "张伟,澜鹭自动交易系统,1个月,100,10,10,2015-03-30 10:00:00,支付宝,首次开通";

// Page 2 at ten rows a page begins at (2 - 1) * 10 + 1 = 11. The nine fields fill cells 1 to 9,
// "%" is added to the ratio but not to the commission after it, and an empty cell ends the row.
TEST(ConsumptionPage, CellsAndColoursOfARecord) {
    const ui::PageResult page = ConsumptionPage(ListReply({kRecord}, 7), 2, Numbering::AcrossPages);
    ASSERT_EQ(page.kind, core::protocol::ReplyKind::Value);
    EXPECT_EQ(page.totalPages, 7);
    ASSERT_EQ(page.rows.size(), 1u);
    const ui::GridRow expected{
        {"11"},  {"张伟"}, {"澜鹭自动交易系统", kYellow}, {"1个月", kYellow}, {"100", kRed},
        {"10%"}, {"10"},   {"2015-03-30 10:00:00"},       {"支付宝"},         {"首次开通"},
        {}};
    EXPECT_EQ(page.rows[0], expected);
}

struct NumberingCase {
    const char* name;
    Numbering numbering;
    int page;
    std::vector<std::string> numbers;
};

class NumberingCases : public testing::TestWithParam<NumberingCase> {};

// Three records around a short piece: the short one is skipped but keeps its place.
TEST_P(NumberingCases, NumbersFollowThePieces) {
    // The second piece has eight fields, one too few. On page 3 across pages the numbers are 20 +
    // 1, 20 + 3 and 20 + 4, so 22 is left out.
    const core::http::Response reply = ListReply({kRecord, "a,b,c,d,e,f,g,h", kRecord, kRecord}, 3);
    const ui::PageResult page = ConsumptionPage(reply, GetParam().page, GetParam().numbering);
    EXPECT_EQ(Column(page.rows, 0), GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, NumberingCases,
    testing::Values(NumberingCase{"OneUserPage1", Numbering::AcrossPages, 1, {"1", "3", "4"}},
                    NumberingCase{"OneUserPage3", Numbering::AcrossPages, 3, {"21", "23", "24"}},
                    NumberingCase{"AllUsersPage1", Numbering::EachPage, 1, {"1", "3", "4"}},
                    NumberingCase{"AllUsersPage3", Numbering::EachPage, 3, {"1", "3", "4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The record has eleven fields here; cell 10 must stay empty and not take up the tenth.
TEST(ConsumptionPage, FieldsAfterTheNinthAreIgnored) {
    const ui::PageResult page =
        ConsumptionPage(ListReply({kRecord + ",多余,字段"}, 1), 1, Numbering::EachPage);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0][9].text, "首次开通");
    EXPECT_EQ(page.rows[0][10].text, "");
}

struct MessageCase {
    std::string reply;
    std::string message;
};

class MessageCases : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageCases, AReplyWithoutRecordSeparatorIsAMessage) {
    const ui::PageResult page = ConsumptionPage(Replied(GetParam().reply), 2, Numbering::AcrossPages);
    EXPECT_NE(page.kind, core::protocol::ReplyKind::Value);
    EXPECT_EQ(page.message.toStdString(), GetParam().message);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_EQ(page.totalPages, 0);
}

// The last case holds a whole record and a page count, yet no separator: "{3}" stays in the
// message and is not read as a count.
INSTANTIATE_TEST_SUITE_P(Replies, MessageCases,
                         testing::Values(MessageCase{"暂无消费记录", "暂无消费记录"},
                                         MessageCase{"", ""},  // a failed request
                                         MessageCase{kRecord + "{3}", kRecord + "{3}"}));

TEST(ConsumptionPage, PageCountFromEveryReplyAndZeroWithoutBraces) {
    EXPECT_EQ(ConsumptionPage(ListReply({kRecord}, 5), 1, Numbering::EachPage).totalPages, 5);
    EXPECT_EQ(ConsumptionPage(ListReply({kRecord}, 2), 1, Numbering::EachPage).totalPages, 2);
    // Missing braces cost the page count but not the row.
    const core::http::Response noBraces = Replied(kRecord + std::string(core::protocol::kRecordSeparator));
    const ui::PageResult page = ConsumptionPage(noBraces, 1, Numbering::EachPage);
    EXPECT_EQ(page.kind, core::protocol::ReplyKind::Value);
    EXPECT_EQ(page.totalPages, 0);
    EXPECT_EQ(page.rows.size(), 1u);
}

}  // namespace
}  // namespace finance
