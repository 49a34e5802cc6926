/*
 * Checks that commission records are summed into whole cents per day and that amount text is
 * rounded to cents. Record() fills in a full record around the two fields that matter, and
 * SumCommissionByDay() turns a list of them and two dates into days, a total and a count. Up to 62
 * days the result lists each day, beyond that just those with records.
 */
#include "finance/daily_commission.h"

#include <gtest/gtest.h>

namespace finance {
namespace {

using namespace std::chrono;

core::protocol::Fields Record(const std::string& commission, const std::string& time) {
    return {"zhang1", "澜鹭自动交易系统", "1个月", "100", "20", commission, time, "支付宝", ""};
}

TEST(SumCommissionByDay, EveryDayOfAShortRangeInOrder) {
    const std::vector<core::protocol::Fields> records{
        Record("20", "2015-03-03 10:00:00"),  Record("19.6", "2015-03-01 23:59:59"),
        Record("0.1", "2015-03-03 00:00:00"), Record("0.2", "2015-03-03 12:00:00"),
        Record("-5", "2015-03-01 08:00:00"),  Record("9", "不是时间")};
    // The later date may come first. 1 March is 1960 - 500 = 1460 and 3 March is 2000 + 10 + 20 =
    // 2030; the record without a readable time counts nowhere, which leaves 5.
    const CommissionByDay sums = SumCommissionByDay(records, 2015y / March / 4, 2015y / February / 28);
    const std::vector<DayCommission> expected{{2015y / February / 28, 0},
                                              {2015y / March / 1, 1460},
                                              {2015y / March / 2, 0},
                                              {2015y / March / 3, 2030},
                                              {2015y / March / 4, 0}};
    EXPECT_EQ(sums.days, expected);
    EXPECT_EQ(sums.totalCents, 3490);
    EXPECT_EQ(sums.records, 5u);
}

TEST(SumCommissionByDay, LongRangesShowOnlyTheDaysWithRecords) {
    const std::vector<core::protocol::Fields> records{Record("98", "2015-06-30 10:00:00"),
                                                      Record("28", "2015-01-02 10:00:00")};
    const CommissionByDay sums = SumCommissionByDay(records, 2015y / January / 1, 2015y / December / 31);
    const std::vector<DayCommission> expected{{2015y / January / 2, 2800}, {2015y / June / 30, 9800}};
    EXPECT_EQ(sums.days, expected);
    EXPECT_EQ(sums.totalCents, 12600);

    // 62 days are still shown whole.
    EXPECT_EQ(SumCommissionByDay({}, 2015y / January / 1, 2015y / March / 3).days.size(), 62u);
    // One day more makes 63, and without records no day is listed.
    EXPECT_TRUE(SumCommissionByDay({}, 2015y / January / 1, 2015y / March / 4).days.empty());
}

TEST(SumCommissionByDay, ManySmallAmountsAddUpExactly) {
    // 0.1 has no exact binary value, so adding in cents matters: 1000 times 10 is exactly 10000.
    std::vector<core::protocol::Fields> records(1000, Record("0.1", "2015-03-03 10:00:00"));
    const CommissionByDay sums = SumCommissionByDay(records, 2015y / March / 3, 2015y / March / 3);
    ASSERT_EQ(sums.days.size(), 1u);
    EXPECT_EQ(sums.days[0].cents, 10000);
    EXPECT_EQ(sums.totalCents, 10000);
}

TEST(Cents, RoundsToTheNearestCent) {
    EXPECT_EQ(Cents("19.6"), 1960);
    EXPECT_EQ(Cents("-5"), -500);
    EXPECT_EQ(Cents("0.005"), 1);
    EXPECT_EQ(Cents("abc"), 0);
}

}  // namespace
}  // namespace finance
