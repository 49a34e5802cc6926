#include "core/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "core/timestamp.h"
#include "suite/in_zone.h"

namespace core {
namespace {

using namespace std::chrono;

using ::testing_support::InZone;

// 2023-11-14 22:13:20.123 UTC
const TimePoint kSample = TimePoint(seconds(1700000000)) + milliseconds(123);

TEST_F(InZone, ToLocalFollowsTheZone) {
    Use("UTC0");
    LocalDateTime utc = ToLocal(kSample);
    EXPECT_EQ(utc.year, 2023);
    EXPECT_EQ(utc.month, 11);
    EXPECT_EQ(utc.day, 14);
    EXPECT_EQ(utc.hour, 22);
    EXPECT_EQ(utc.minute, 13);
    EXPECT_EQ(utc.second, 20);
    EXPECT_EQ(utc.millisecond, 123);
    EXPECT_EQ(utc.weekday, 2);

    // POSIX zone texts count westward, so "CST-8" is UTC+8: 22:13 on Tuesday the 14th becomes
    // 06:13 on Wednesday the 15th.
    Use("CST-8");
    LocalDateTime east = ToLocal(kSample);
    EXPECT_EQ(east.day, 15);
    EXPECT_EQ(east.hour, 6);
    EXPECT_EQ(east.weekday, 3);
}

TEST_F(InZone, TimestampCountsFromEightOClockLocalTime) {
    ScopedClock clock(kSample);
    Use("CST-8");  // in UTC+8 the count is the Unix time
    EXPECT_EQ(TimestampText(true), "1700000000123");
    EXPECT_EQ(TimestampText(false), "1700000000");
    Use("UTC0");  // eight hours of wall clock fewer
    EXPECT_EQ(TimestampText(true), "1699971200123");
    EXPECT_EQ(TimestampText(false), "1699971200");
    // UTC-5 is 13 hours behind UTC+8, so the count is 46800 seconds lower: 1700000000 becomes
    // 1699953200.
    Use("EST+5");
    EXPECT_EQ(TimestampText(true), "1699953200123");
}

TEST_F(InZone, TimestampPadsShortCountsAndMilliseconds) {
    Use("UTC0");
    {
        // Five seconds and 7 ms give "5" and "007", filled with zeros on the right to 13 digits;
        // the short form is the first ten of these.
        ScopedClock clock(TimePoint(hours(8) + seconds(5) + milliseconds(7)));
        EXPECT_EQ(TimestampText(true), "5007000000000");
        EXPECT_EQ(TimestampText(false), "5007000000");
    }
    {
        ScopedClock clock(TimePoint(seconds(1700000000) + milliseconds(5)));
        EXPECT_EQ(TimestampText(true), "1699971200005");
    }
}

TEST(Clock, FixedForAScopeThenRunningAgain) {
    const TimePoint before = Now();
    {
        ScopedClock clock(kSample);
        EXPECT_EQ(Now(), kSample);
        TimePoint seenByWorker;
        std::thread([&] { seenByWorker = Now(); }).join();
        EXPECT_EQ(seenByWorker, kSample);
    }
    // Back on the running clock, where it was before the scope.
    const auto after = Now();
    EXPECT_GE(after, before);
    EXPECT_LT(after - before, seconds(5));
}

TEST(Clock, RunsFromAStartedMomentAtTheSystemsPace) {
    const TimePoint suite = Now();  // the test binary's clock runs from the suite's moment
    const TimePoint start = kSample + days(400);
    StartClockForTesting(start);
    const TimePoint first = Now();
    std::this_thread::sleep_for(milliseconds(20));
    const TimePoint second = Now();
    EXPECT_GE(first, start);
    EXPECT_LT(first - start, seconds(5));
    EXPECT_GE(second - first, milliseconds(20));
    {
        ScopedClock fixed(kSample);  // a fixed time stands above the running clock...
        EXPECT_EQ(Now(), kSample);
    }
    EXPECT_GE(Now(), second);  // ...and the running clock is there again after it
    EXPECT_LT(Now() - start, seconds(5));

    StartClockForTesting(std::nullopt);  // the system clock itself
    EXPECT_LT(abs(duration_cast<seconds>(Now() - system_clock::now()).count()), 5);
    StartClockForTesting(suite);
}

struct LocalCase {
    const char* zone;
    local_seconds local;
    std::int64_t unixSeconds;
};

TEST_F(InZone, FromLocalIsTheMomentOfALocalDateTime) {
    const LocalCase cases[] = {
        {"UTC0", local_days{2027y / January / 1} + 30s, 1798761630},
        {"CST-8", local_days{2027y / January / 1} + 30s, 1798761630 - 8 * 3600},
        {"UTC0", local_days{2028y / February / 29} + 12h, 1835438400},
        {"CST-8", local_days{2026y / December / 31} + 23h + 59min + 30s, 1798761570 - 8 * 3600},
        {"EST+5", local_days{2024y / March / 1}, 1709251200 + 5 * 3600},
    };
    for (const LocalCase& c : cases) {
        Use(c.zone);
        const TimePoint moment = FromLocal(c.local);
        EXPECT_EQ(duration_cast<seconds>(moment.time_since_epoch()).count(), c.unixSeconds) << c.zone;
        const LocalDateTime back = ToLocal(moment);
        const year_month_day date{floor<days>(c.local)};
        EXPECT_EQ(back.year, static_cast<int>(date.year())) << c.zone;
        EXPECT_EQ(back.day, static_cast<int>(static_cast<unsigned>(date.day()))) << c.zone;
    }
}

TEST(Clock, AdvanceMovesAFixedClock) {
    ScopedClock clock(kSample);
    clock.Advance(minutes(3) + seconds(1));
    EXPECT_EQ(Now(), kSample + seconds(181));
    AdvanceClockForTesting(-hours(1));
    EXPECT_EQ(Now(), kSample + seconds(181) - hours(1));
}

}  // namespace
}  // namespace core
