// Local time: the broken-down time of a moment is the one the C library turns back into it, in
// whatever zone the machine has, and it follows the calendar.
#include "platform/local_time.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LocalTime, IsTheInverseOfMomentOfLocalTime) {
    // 1970, 29 February 2000, November 2023, 29 February 2024, the turn of 2024 into 2025 (UTC).
    for (std::time_t moment : {std::time_t{86400 * 2}, std::time_t{951782400}, std::time_t{1700000000},
                               std::time_t{1709164800}, std::time_t{1735689599}, std::time_t{1735689600}}) {
        std::tm local = LocalTime(moment);
        EXPECT_GE(local.tm_year, 70) << moment;
        EXPECT_GE(local.tm_mon, 0) << moment;
        EXPECT_LE(local.tm_mon, 11) << moment;
        EXPECT_GE(local.tm_mday, 1) << moment;
        EXPECT_LE(local.tm_hour, 23) << moment;
        EXPECT_EQ(MomentOfLocalTime(local), moment) << moment;
    }
}

TEST(LocalTime, AdvancesByTheDay) {
    const std::time_t noon = 1700000000;
    const std::tm today = LocalTime(noon);
    const std::tm tomorrow = LocalTime(noon + 86400);
    EXPECT_EQ((today.tm_wday + 1) % 7, tomorrow.tm_wday);
    EXPECT_EQ(today.tm_yday + 1, tomorrow.tm_yday);
}

}  // namespace
}  // namespace platform
