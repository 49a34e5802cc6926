// The online timer's rules: what a tick does at which hour and idle time, and what a count changes.
#include "mainwindow/online_check.h"

#include <gtest/gtest.h>

#include <string>

#include "suite/calendar_days.h"
#include "suite/test_day.h"

namespace mainwindow {
namespace {

using std::chrono::milliseconds;

core::LocalDateTime At(int hour, int minute = 0) {
    core::LocalDateTime t;
    t.year = 2024;
    t.hour = hour;
    t.minute = minute;
    return t;
}

TEST(OnlineTick, ActionByPeriodHourAndIdleTime) {
    struct Case {
        int period;
        int hour, minute;
        long idleMs;
        TickAction action;
    };
    const milliseconds justOver = kIdleLogoutAfter + milliseconds(1);
    const Case cases[] = {
        {kFirstCheckMs, 3, 0, justOver.count(), TickAction::LogOut},
        {kCheckPeriodMs, 0, 0, justOver.count(), TickAction::LogOut},
        {kCheckPeriodMs, 6, 59, justOver.count(), TickAction::LogOut},
        {kCheckPeriodMs, 7, 0, justOver.count(), TickAction::Check},
        {kCheckPeriodMs, 23, 59, justOver.count(), TickAction::Check},
        {kCheckPeriodMs, 3, 0, kIdleLogoutAfter.count(), TickAction::Check},  // exactly 3 minutes: not yet
        {kCheckPeriodMs, 3, 0, 0, TickAction::Check},
        // The new-version mark wins over everything, idle logout included.
        {kNewVersionMarkMs, 3, 0, justOver.count(), TickAction::ShowNewVersion},
        {kNewVersionMarkMs, 12, 0, 0, TickAction::ShowNewVersion},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnlineTickAction(c.period, At(c.hour, c.minute), milliseconds(c.idleMs)), c.action)
            << "period " << c.period << " at " << c.hour << ":" << c.minute << " idle " << c.idleMs;
    }
}

// On the days where calendars turn, the clock's own local reading decides: three idle minutes end
// the program from midnight to 06:59:59, never from 07:00.
TEST(OnlineTick, IdleLogoutHoursOnTheTurningDays) {
    const milliseconds justOver = kIdleLogoutAfter + milliseconds(1);
    for (const auto& day : testing_support::kTurningDays) {
        const core::LocalDateTime now = core::ToLocal(testing_support::LocalMoment(std::string(day.now)));
        EXPECT_EQ(OnlineTickAction(kCheckPeriodMs, now, justOver),
                  day.idleLogoutHours ? TickAction::LogOut : TickAction::Check)
            << day.name;
        EXPECT_EQ(OnlineTickAction(kCheckPeriodMs, now, kIdleLogoutAfter), TickAction::Check) << day.name;
    }
}

TEST(UnreadCount, BadgeSoundAndNextPeriod) {
    struct Case {
        long count;
        std::string badge;
        std::optional<std::string> newBadge;
        bool sound;
        int nextPeriod;
    };
    const Case cases[] = {
        {2, "", "2", true, kCheckPeriodMs},
        {2, "2", std::nullopt, false, kCheckPeriodMs},  // the same count stays silent
        {3, "2", "3", true, kCheckPeriodMs},
        {1, "3", "1", true, kCheckPeriodMs},            // fewer unread, after reading, is a new count too
        {0, "3", std::nullopt, false, kCheckPeriodMs},  // none (or a failed request) keeps the badge
        {0, "", std::nullopt, false, kCheckPeriodMs},
        {-1, "2", std::nullopt, false, kNewVersionMarkMs},
        {-2, "", std::nullopt, false, kCheckPeriodMs},
    };
    for (const Case& c : cases) {
        const CheckOutcome outcome = UnreadCountOutcome(c.count, c.badge);
        EXPECT_EQ(outcome.badge, c.newBadge) << c.count << " over " << c.badge;
        EXPECT_EQ(outcome.playSound, c.sound) << c.count << " over " << c.badge;
        EXPECT_EQ(outcome.nextPeriod, c.nextPeriod) << c.count << " over " << c.badge;
    }
}

}  // namespace
}  // namespace mainwindow
