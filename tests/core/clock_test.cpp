/*
 * Checks the core clock, its conversion to local time and the timestamp text built on it.
 * ScopedClock fixes the time that Now() and TimestampText see, and Use() sets the zone, so both
 * must be in place before a value is compared.
 */
#include "core/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <thread>

#include "core/timestamp.h"
#include "in_zone.h"

namespace core {
namespace {

using namespace std::chrono;

using testing_support::InZone;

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
    {
        ScopedClock clock(kSample);
        EXPECT_EQ(Now(), kSample);
        TimePoint seenByWorker;
        // A fixed time holds for other threads too, not just the one that set it.
        std::thread([&] { seenByWorker = Now(); }).join();
        EXPECT_EQ(seenByWorker, kSample);
    }
    const auto now = Now();
    EXPECT_GT(now, kSample);
    EXPECT_LT(abs(duration_cast<seconds>(now - system_clock::now()).count()), 5);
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
