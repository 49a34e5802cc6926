/*
 * Gives the program its current time and converts between time points and local calendar fields.
 * Now() returns the fixed time if one is set, otherwise the system clock plus an offset; tests
 * change either one through the setters. One mutex guards both values, so the clock can be read
 * and changed from different threads.
 */
#include "core/clock.h"

#include <ctime>
#include <mutex>

#include "platform/local_time.h"

namespace core {
namespace {

std::mutex clockMutex;
std::optional<TimePoint> fixedTime;
// How far the running clock is ahead of the system clock.
std::chrono::system_clock::duration runningOffset{};

// The caller must hold clockMutex, since this reads runningOffset. It cannot lock the mutex
// itself: its callers already have it, and std::mutex is not recursive.
TimePoint RunningNow() {
    return std::chrono::system_clock::now() + runningOffset;
}

}  // namespace

TimePoint Now() {
    std::lock_guard lock(clockMutex);
    return fixedTime ? *fixedTime : RunningNow();
}

// Only the distance to the system clock is stored, so time keeps running on from t. A fixed time,
// while set, still wins in Now().
void StartClockForTesting(std::optional<TimePoint> t) {
    std::lock_guard lock(clockMutex);
    runningOffset = t ? *t - std::chrono::system_clock::now() : std::chrono::system_clock::duration{};
}

void SetClockForTesting(std::optional<TimePoint> t) {
    std::lock_guard lock(clockMutex);
    fixedTime = t;
}

// Without a fixed time this freezes the clock at the running time plus d. Fixed at 10:00:00, a
// step of 1500 ms gives 10:00:01.5.
void AdvanceClockForTesting(std::chrono::milliseconds d) {
    std::lock_guard lock(clockMutex);
    fixedTime = fixedTime.value_or(RunningNow()) + d;
}

LocalDateTime ToLocal(TimePoint t) {
    using namespace std::chrono;
    // Rounding down rather than towards zero keeps the milliseconds within 0 to 999 before 1970
    // too: -0.25 s becomes second -1 and 750 ms.
    const auto seconds = floor<std::chrono::seconds>(t);
    const auto millis = duration_cast<milliseconds>(t - seconds).count();
    const std::time_t whole = system_clock::to_time_t(time_point_cast<system_clock::duration>(seconds));
    const std::tm tm = platform::LocalTime(whole);
    LocalDateTime local;
    local.year = tm.tm_year + 1900;
    local.month = tm.tm_mon + 1;
    local.day = tm.tm_mday;
    local.hour = tm.tm_hour;
    local.minute = tm.tm_min;
    local.second = tm.tm_sec;
    local.millisecond = static_cast<int>(millis);
    local.weekday = tm.tm_wday;
    return local;
}

TimePoint FromLocal(std::chrono::local_seconds t) {
    using namespace std::chrono;
    const year_month_day date{floor<days>(t)};
    const hh_mm_ss time{t - floor<days>(t)};
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2;
    // ToLocal undoes the same shifts.
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = static_cast<int>(time.hours().count());
    tm.tm_min = static_cast<int>(time.minutes().count());
    tm.tm_sec = static_cast<int>(time.seconds().count());
    return system_clock::from_time_t(platform::MomentOfLocalTime(tm));
}

}  // namespace core
