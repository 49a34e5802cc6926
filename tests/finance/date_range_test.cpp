/*
 * Checks the two calendar functions of date_range.h: OneMonthBefore on plain dates, and
 * DefaultDateRange, which turns a moment into a first and last day. The month cases need no time
 * zone. The range tests run in the InZone fixture, because the same moment can fall on different
 * days in different zones. There the zone must be set with Use before a moment is made or turned
 * into a range.
 */
#include "finance/date_range.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "suite/calendar_days.h"
#include "suite/in_zone.h"
#include "suite/test_day.h"

namespace finance {
namespace {

using namespace std::chrono;
using testing_support::InZone;

struct MonthCase {
    // The day handed to OneMonthBefore.
    year_month_day day;
    // The day expected back, written out by hand and not computed here.
    year_month_day before;
};

class MonthCases : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthCases, OneCalendarMonthBack) {
    EXPECT_EQ(OneMonthBefore(GetParam().day), GetParam().before);
}

// A day the earlier month lacks becomes that month's last day: 31 March gives 28 February in 2015
// and 29 February in 2016. Two days can therefore share one answer, as 28 and 31 March 2015 do.
// January steps back into December of the year before.
INSTANTIATE_TEST_SUITE_P(Days, MonthCases,
                         testing::Values(MonthCase{2015y / March / 31, 2015y / February / 28},
                                         MonthCase{2016y / March / 31, 2016y / February / 29},
                                         MonthCase{2015y / March / 28, 2015y / February / 28},
                                         MonthCase{2015y / May / 31, 2015y / April / 30},
                                         MonthCase{2015y / January / 15, 2014y / December / 15},
                                         MonthCase{2015y / December / 31, 2015y / November / 30},
                                         MonthCase{2015y / July / 1, 2015y / June / 1}));

TEST_F(InZone, LabelsInLocalTime) {
    // POSIX zone strings count west of Greenwich as positive, so "CST-8" is eight hours ahead of
    // UTC.
    Use("CST-8");
    // 2015-03-30 18:00 UTC is 31 March, 02:00 in Beijing.
    const DateRange range = DefaultDateRange(sys_days{2015y / March / 30} + 18h);
    EXPECT_EQ(range.from, 2015y / February / 28);
    EXPECT_EQ(range.to, 2015y / March / 31);
    EXPECT_EQ(DayText(range.from), "2015-02-28");
    EXPECT_EQ(DayText(range.to), "2015-03-31");
}

// The income list's first and last day on the days where calendars turn, in UTC and in UTC+8.
TEST_F(InZone, DefaultRangeOnTheTurningDays) {
    for (const char* zone : {"UTC0", "CST-8"}) {
        Use(zone);
        for (const auto& day : testing_support::kTurningDays) {
            const DateRange range = DefaultDateRange(testing_support::LocalMoment(std::string(day.now)));
            EXPECT_EQ(DayText(range.from), day.monthBack) << day.name << " in " << zone;
            EXPECT_EQ(DayText(range.to), day.today) << day.name << " in " << zone;
        }
    }
}

}  // namespace
}  // namespace finance
