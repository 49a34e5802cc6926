#pragma once
// The one clock every time-dependent rule reads. Tests start it on a day of their choosing or fix it;
// the program leaves it running on the system clock.
#include <chrono>
#include <optional>

namespace core {

using TimePoint = std::chrono::system_clock::time_point;

// Current time (the fixed time while a test has set one). Thread-safe.
TimePoint Now();

// Runs the clock from `t` on at the system clock's pace (nullopt: the system clock itself). This is
// the running clock that SetClockForTesting(nullopt) returns to. Thread-safe.
void StartClockForTesting(std::optional<TimePoint> t);
// Fixes the clock at `t` (nullopt returns to the running clock). Thread-safe.
void SetClockForTesting(std::optional<TimePoint> t);
// Moves a fixed clock on by `d` (a running clock is fixed at now + d first). Thread-safe.
void AdvanceClockForTesting(std::chrono::milliseconds d);

// Fixes the clock for a scope and restores the running clock afterwards.
class ScopedClock {
  public:
    explicit ScopedClock(TimePoint t) { SetClockForTesting(t); }
    ~ScopedClock() { SetClockForTesting(std::nullopt); }
    void Advance(std::chrono::milliseconds d) { AdvanceClockForTesting(d); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

// Local broken-down time of a time point (the process's time zone, TZ honoured).
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4;  // 0 = Sunday
};
LocalDateTime ToLocal(TimePoint t);
// The moment a local date-time names, in the process's time zone.
TimePoint FromLocal(std::chrono::local_seconds t);

}  // namespace core
