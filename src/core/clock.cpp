/*
 * Gives the current time, from a fixed value when one is set and otherwise from the system clock,
 * and breaks time points into local fields. One mutex guards the fixed value for its readers and
 * writers.
 */
#include "core/clock.h"

#include <ctime>
#include <mutex>

#include "platform/local_time.h"

namespace core {
namespace {

std::mutex clockMutex;
std::optional<TimePoint> fixedTime;

}  // namespace

TimePoint Now() {
    {
        std::lock_guard lock(clockMutex);
        if (fixedTime) return *fixedTime;
    }
    return std::chrono::system_clock::now();
}

void SetClockForTesting(std::optional<TimePoint> t) {
    std::lock_guard lock(clockMutex);
    fixedTime = t;
}

void AdvanceClockForTesting(std::chrono::milliseconds d) {
    std::lock_guard lock(clockMutex);
    // Reading and storing under one lock keeps simultaneous advances from losing a step.
    fixedTime = fixedTime.value_or(std::chrono::system_clock::now()) + d;
}

LocalDateTime ToLocal(TimePoint t) {
    using namespace std::chrono;
    // Rounding down keeps the milliseconds within 0 to 999 before 1970 too: -0.25 s becomes second
    // -1 and 750 ms.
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

}  // namespace core
