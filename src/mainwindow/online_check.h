#pragma once
// The online timer's decisions, apart from the window: what a tick does, and what an unread count
// from the service changes. Plain functions, so the rules are tested as tables.
#include <chrono>
#include <optional>
#include <string>

#include "core/clock.h"

namespace mainwindow {

// Periods of the online timer.
inline constexpr int kFirstCheckMs = 5000;
inline constexpr int kCheckPeriodMs = 60000;
inline constexpr int kNewVersionMarkMs = 10000;  // armed by a "-1" reply: the next tick announces it

// Idle logout: in the night hours, after this long without input.
inline constexpr std::chrono::milliseconds kIdleLogoutAfter{180000};

enum class TickAction { ShowNewVersion, LogOut, Check };

// A tick of the online timer armed with `armedPeriod` (milliseconds) at local time `now`, the
// desktop idle for `idle`.
TickAction OnlineTickAction(int armedPeriod, const core::LocalDateTime& now, std::chrono::milliseconds idle);

// True from 00:00 to 06:59 when the desktop has been idle for more than three minutes.
bool IdleLogoutDue(const core::LocalDateTime& now, std::chrono::milliseconds idle);

struct CheckOutcome {
    std::optional<std::string> badge;  // the badge's new text, when it changes
    bool playSound = false;            // once per new count
    int nextPeriod = kCheckPeriodMs;   // the timer's next period
};

// An unread count n read from dqxx.asp, with the badge as it reads now: n >= 1 and not shown yet
// sets the badge and sounds; -1 arms the new-version mark; anything else (0, a failed request)
// leaves the badge and checks again in a minute.
CheckOutcome UnreadCountOutcome(long count, const std::string& badgeText);

}  // namespace mainwindow
