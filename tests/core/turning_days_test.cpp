// Core's date helpers on the days where calendars turn, read in UTC and in UTC+8: the same local
// moment gives the same local texts in either zone.
#include <gtest/gtest.h>

#include <string>

#include "core/clock.h"
#include "core/date_time_text.h"
#include "suite/calendar_days.h"
#include "suite/in_zone.h"
#include "suite/test_day.h"

namespace core {
namespace {

using namespace std::chrono;
using ::testing_support::InZone;
using ::testing_support::kTurningDays;
using ::testing_support::LocalMoment;

TEST_F(InZone, TurningDaysReadAsTheirLocalDates) {
    for (const char* zone : {"UTC0", "CST-8"}) {
        Use(zone);
        for (const auto& day : kTurningDays) {
            const std::string now(day.now);
            ScopedClock clock(LocalMoment(now));
            SCOPED_TRACE(std::string(day.name) + " in " + zone);
            EXPECT_EQ(FormatDateTimeText(std::nullopt, 1, 0), now);
            EXPECT_EQ(FormatDateTimeText(std::nullopt, 1, 1), day.today);
            const LocalDateTime local = ToLocal(Now());
            EXPECT_EQ(local.year, day.year);
            EXPECT_EQ(local.hour < 7, day.idleLogoutHours);
            // The text read back is the same moment.
            EXPECT_EQ(FromLocal(*ParseLocalDateTime(now)), Now());
        }
    }
}

// Half a minute on from a turning moment, the date has moved where the day ended.
TEST_F(InZone, TheDateTurnsAtMidnight) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {{"2026-12-31 23:59:30", "2027-01-01"},
                          {"2028-02-28 23:59:30", "2028-02-29"},
                          {"2028-02-29 23:59:30", "2028-03-01"},
                          {"2027-02-28 23:59:30", "2027-03-01"}};
    for (const char* zone : {"UTC0", "CST-8"}) {
        Use(zone);
        for (const Case& c : cases) {
            EXPECT_EQ(FormatDateTimeText(LocalMoment(c.before) + seconds(30), 1, 1), c.after)
                << c.before << " in " << zone;
        }
    }
}

}  // namespace
}  // namespace core
