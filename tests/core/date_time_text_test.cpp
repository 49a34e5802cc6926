#include "core/date_time_text.h"

#include <gtest/gtest.h>

#include "suite/in_zone.h"

namespace core {
namespace {

using namespace std::chrono;

// 2015-03-31 14:05:09, a Tuesday afternoon: every field has two digits to tell apart.
constexpr local_seconds kAfternoon = local_days{2015y / March / 31} + 14h + 5min + 9s;

// The style picks the separators and the part picks the fields, each by number.
struct FormatCase {
    int style;
    int part;
    std::string expected;
};

class FormatCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, StyleAndPart) {
    EXPECT_EQ(FormatDateTimeText(kAfternoon, GetParam().style, GetParam().part), GetParam().expected);
}

// Part 1 is the date, 2 month and day, 3 the time, 4 hours and minutes, 5 minutes and seconds; 0,
// 6 and -1 all give date and time. Style 3 has no separators, so part 4 of 14:05:09 is "1405".
INSTANTIATE_TEST_SUITE_P(
    Styles, FormatCases,
    testing::Values(FormatCase{0, 0, "2015年03月31日 14时05分09秒"}, FormatCase{0, 1, "2015年03月31日"},
                    FormatCase{0, 2, "03月31日"}, FormatCase{0, 3, "14时05分09秒"},
                    FormatCase{0, 4, "14时05分"}, FormatCase{0, 5, "05分09秒"},
                    FormatCase{1, 0, "2015-03-31 14:05:09"}, FormatCase{1, 1, "2015-03-31"},
                    FormatCase{1, 2, "03-31"}, FormatCase{1, 3, "14:05:09"}, FormatCase{1, 4, "14:05"},
                    FormatCase{1, 5, "05:09"}, FormatCase{2, 6, "2015/03/31 14/05/09"},
                    FormatCase{2, 1, "2015/03/31"}, FormatCase{2, 2, "03/31"}, FormatCase{2, 3, "14/05/09"},
                    FormatCase{2, 4, "14/05"}, FormatCase{2, 5, "05/09"}, FormatCase{3, -1, "20150331140509"},
                    FormatCase{3, 1, "20150331"}, FormatCase{3, 2, "0331"}, FormatCase{3, 3, "140509"},
                    FormatCase{3, 4, "1405"}, FormatCase{3, 5, "0509"},
                    // A style outside 0-3 counts as 0.
                    FormatCase{4, 1, "2015年03月31日"}, FormatCase{-1, 4, "14时05分"}));

// 14 becomes 02 and hour 0 becomes 12. The text carries no morning or afternoon mark, so it cannot
// be read back without knowing which half of the day was meant.
TEST(FormatDateTimeText, TwelveHourClockCountsOneToTwelve) {
    EXPECT_EQ(FormatDateTimeText(kAfternoon, 1, 3, HourClock::Twelve), "02:05:09");
    const local_seconds midnight = local_days{2015y / March / 31} + 7s;
    EXPECT_EQ(FormatDateTimeText(midnight, 1, 3, HourClock::Twelve), "12:00:07");
    EXPECT_EQ(FormatDateTimeText(midnight, 1, 3), "00:00:07");
}

// Years 1600 and 30828 lie just outside the range and give an empty text, not a clamped date; 1601
// is the first year accepted.
TEST(FormatDateTimeText, EmptyOutsideTheCalendarYears) {
    EXPECT_EQ(FormatDateTimeText(local_days{1600y / December / 31}, 1, 1), "");
    EXPECT_EQ(FormatDateTimeText(local_days{1601y / January / 1}, 1, 1), "1601-01-01");
    EXPECT_EQ(FormatDateTimeText(local_days{30828y / January / 1}, 1, 1), "");
}

using ::testing_support::InZone;

TEST_F(InZone, PointsInTimeAreSeenLocallyAndNoTimeMeansTheCoreClock) {
    const TimePoint instant = sys_days{2015y / March / 31} + 20h + 30min;  // 04:30 next day in Beijing
    Use("CST-8");
    EXPECT_EQ(FormatDateTimeText(instant, 1, 0), "2015-04-01 04:30:00");
    EXPECT_EQ(ToLocalSeconds(instant), local_days{2015y / April / 1} + 4h + 30min);
    Use("UTC0");
    EXPECT_EQ(FormatDateTimeText(instant, 1, 0), "2015-03-31 20:30:00");

    // The zone is still UTC0 here, so the date is the 31st; under "CST-8" the same instant would
    // give 20150401.
    ScopedClock fixed(instant);
    EXPECT_EQ(FormatDateTimeText(std::nullopt, 3, 1), "20150331");
}

// An empty expected value means the text must be refused as a whole.
struct ParseCase {
    std::string text;
    std::optional<local_seconds> expected;
};

class ParseCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCases, ReadsTheServiceTimes) {
    EXPECT_EQ(ParseLocalDateTime(GetParam().text), GetParam().expected) << GetParam().text;
}

// Blanks around the text are ignored, and month may have one digit, but the year needs four.
// Missing seconds count as 0, hence kAfternoon - 9s, while an hour without minutes is refused.
// Both date separators must be the same, nothing may trail, and the day must exist: February 29
// passes for 2016 but not for 2015.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCases,
    testing::Values(ParseCase{"2015-03-31 14:05:09", kAfternoon},
                    ParseCase{" 2015-03-31 14:05:09\r\n", kAfternoon},
                    ParseCase{"2015/3/31 14:05:09", kAfternoon},
                    ParseCase{"2015-03-31 14:05", kAfternoon - 9s},
                    ParseCase{"2015-03-31", local_days{2015y / March / 31}},
                    ParseCase{"2016-02-29 00:00:00", local_days{2016y / February / 29}},
                    ParseCase{"2015-02-29", std::nullopt}, ParseCase{"2015-13-01", std::nullopt},
                    ParseCase{"2015-03-31 24:00:00", std::nullopt}, ParseCase{"2015-03-31 14", std::nullopt},
                    ParseCase{"2015-03/31", std::nullopt}, ParseCase{"15-03-31", std::nullopt},
                    ParseCase{"2015-03-31x", std::nullopt}, ParseCase{"-", std::nullopt},
                    ParseCase{"", std::nullopt}, ParseCase{"永久", std::nullopt}));

}  // namespace
}  // namespace core
