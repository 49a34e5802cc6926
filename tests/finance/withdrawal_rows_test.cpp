/*
 * Passes small replies through WithdrawalPage and checks the resulting cells: how amounts are
 * rounded and coloured, how rows are numbered, and what is left when the reply holds a message or
 * nothing.
 */
#include "finance/withdrawal_rows.h"

#include <gtest/gtest.h>

#include "reply_bytes.h"

namespace finance {
namespace {

using finance_test::Column;
using finance_test::ListReply;
using finance_test::Replied;

struct AmountCase {
    std::string amount;
    ui::GridCell expected;
};

class AmountCases : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountCases, ShortestFormWithYuanGreenWhenGoingOut) {
    const std::string record = "提现," + GetParam().amount + ",2015-03-01 10:00:00,500,已结算";
    const ui::PageResult page = WithdrawalPage(ListReply({record}, 1));
    ASSERT_EQ(page.rows.size(), 1u);
    // The amount is the record's second field but the third cell, because cell 0 holds the row
    // number.
    EXPECT_EQ(page.rows[0][2], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, AmountCases,
                         testing::Values(AmountCase{"-200", {"-200元", kGreen}},
                                         AmountCase{"88.888", {"88.89元", kRed}},
                                         AmountCase{"-30.50", {"-30.5元", kGreen}},
                                         AmountCase{"100", {"100元", kRed}},
                                         AmountCase{"-0.001", {"0元", kGreen}},  // the sign decides
                                         AmountCase{"abc", {"0元", kRed}}));

TEST(WithdrawalPage, ColumnsOfARecordAndTheSettledRemark) {
    const ui::PageResult page =
        WithdrawalPage(ListReply({"佣金收入,20,2015-03-02 09:00:00,1234.5678,已结算",
                                  "购买短信,-100,2015-03-03 09:00:00,1134.5678,1000条", "short,1,2,3",
                                  "系统调整,0.5,2015-03-04 09:00:00,1135.07,,x"},
                                 4));
    ASSERT_EQ(page.kind, core::protocol::ReplyKind::Value);
    EXPECT_EQ(page.totalPages, 4);
    // Five fields are the least a record needs: the piece with four is dropped, while the last
    // one, with six, is kept and its extra field ignored.
    ASSERT_EQ(page.rows.size(), 3u);
    // The balance moves ahead of the time: the fourth field, rounded, fills cell 3 and the third
    // field fills cell 4.
    const ui::GridRow first{
        {"1"}, {"佣金收入"}, {"20元", kRed}, {"1234.57元"}, {"2015-03-02 09:00:00"}, {"已结算", kRed}};
    EXPECT_EQ(page.rows[0], first);
    EXPECT_EQ(page.rows[1][5], (ui::GridCell{"1000条", std::nullopt}));
    EXPECT_EQ(Column(page.rows, 0), (std::vector<std::string>{"1", "2", "4"}))
        << "short pieces keep their place";
    // An empty remark gives a cell with neither text nor colour.
    EXPECT_EQ(page.rows[2][5], ui::GridCell{});
}

TEST(WithdrawalPage, MessageOrFailure) {
    for (const std::string reply : {"暂无收支记录", ""}) {
        const ui::PageResult page = WithdrawalPage(Replied(reply));
        EXPECT_NE(page.kind, core::protocol::ReplyKind::Value);
        EXPECT_EQ(page.message.toStdString(), reply);
    }
}

}  // namespace
}  // namespace finance
