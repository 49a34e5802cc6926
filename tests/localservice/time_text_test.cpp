// The service's own date rules, without a running service.
#include "localservice/time_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace localservice {
namespace {

// The month moves first and the day is then cut to what that month has, with the time of day kept.
// From 2024-11-30, three months lead to February 2025, so day 30 becomes 28; a negative count goes
// back by the same rule.
TEST(TimeText, AddMonthsCutsToTheLastDayOfTheMonth) {
    struct Case {
        std::string from;
        int months;
        std::string to;
    };
    const std::vector<Case> cases = {
        {"2024-01-31 10:20:30", 1, "2024-02-29 10:20:30"},  // leap year
        {"2023-01-31 10:20:30", 1, "2023-02-28 10:20:30"},
        {"2100-01-31 00:00:00", 1, "2100-02-28 00:00:00"},  // not a leap year
        {"2000-01-31 00:00:00", 1, "2000-02-29 00:00:00"},  // a leap year
        {"2024-03-31 23:59:59", 1, "2024-04-30 23:59:59"},
        {"2024-11-30 12:00:00", 3, "2025-02-28 12:00:00"},
        {"2024-05-15 08:00:00", 12, "2025-05-15 08:00:00"},
        {"2024-12-31 08:00:00", 36, "2027-12-31 08:00:00"},
        {"2024-03-31 08:00:00", -1, "2024-02-29 08:00:00"},
    };
    for (const Case& c : cases) {
        const auto from = ParseTime(c.from);
        ASSERT_TRUE(from) << c.from;
        EXPECT_EQ(FormatTime(AddMonths(*from, c.months)), c.to) << c.from << " + " << c.months;
    }
}

TEST(TimeText, ParseTakesOnlyRealDatesAndTimes) {
    for (const std::string text : {"2024-02-29", "2024-02-29 23:59:59", "2023-12-31 00:00:00"}) {
        const auto t = ParseTime(text);
        ASSERT_TRUE(t) << text;
        // Writing the value back must give the same text: 10 characters are a bare date, the
        // longer form has a time.
        EXPECT_EQ(text.size() == 10 ? FormatDate(*t) : FormatTime(*t), text);
    }
    // Besides days and times that do not exist, this covers a one-digit month, a "T" between date
    // and time, a letter in the seconds, and 1899, a real date but too early.
    for (const std::string text :
         {"2023-02-29", "2024-02-30", "2024-04-31", "2024-13-01", "2024-00-10", "2024-01-00",
          "2024-01-01 24:00:00", "2024-01-01 23:60:00", "2024-01-01 23:59:60", "2024-1-01",
          "2024-01-01T10:00:00", "1899-12-31", "", "2024-01-01 10:00:0x"}) {
        EXPECT_FALSE(ParseTime(text)) << text;
    }
}

}  // namespace
}  // namespace localservice
