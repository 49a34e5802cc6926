#include "mainwindow/online_check.h"

namespace mainwindow {

bool IdleLogoutDue(const core::LocalDateTime& now, std::chrono::milliseconds idle) {
    return now.hour >= 0 && now.hour <= 6 && idle > kIdleLogoutAfter;
}

TickAction OnlineTickAction(int armedPeriod, const core::LocalDateTime& now, std::chrono::milliseconds idle) {
    if (armedPeriod == kNewVersionMarkMs) return TickAction::ShowNewVersion;
    if (IdleLogoutDue(now, idle)) return TickAction::LogOut;
    return TickAction::Check;
}

CheckOutcome UnreadCountOutcome(long count, const std::string& badgeText) {
    CheckOutcome outcome;
    if (count >= 1) {
        std::string text = std::to_string(count);
        if (text != badgeText) {
            outcome.badge = std::move(text);
            outcome.playSound = true;
        }
    } else if (count == -1) {
        outcome.nextPeriod = kNewVersionMarkMs;
    }
    return outcome;
}

}  // namespace mainwindow
