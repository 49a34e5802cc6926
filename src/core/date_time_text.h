#pragma once
// Dates and times as the windows show them, and the local date-times the service writes.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"

namespace core {

// How "hh" in a time format reads: the users' locale counts hours 0-23; a 12-hour locale gives 1-12
// (without a morning/afternoon marker, as the formats carry none).
enum class HourClock { TwentyFour, Twelve };

// A local date-time in one of four styles, and which of its parts:
//   style 0 "yyyy年MM月dd日 " "hh时mm分ss秒", 1 "yyyy-MM-dd " "hh:mm:ss", 2 "yyyy/MM/dd " "hh/mm/ss",
//   3 "yyyyMMdd" "hhmmss" (any other style counts as 0);
//   part 1 the date alone (no trailing space), 2 month-day, 3 the time, 4 hour-minute,
//   5 minute-second, anything else the date followed by the time.
// Empty text when the time lies outside the years 1601-30827, which no calendar call takes.
std::string FormatDateTimeText(std::chrono::local_seconds time, int style, int part,
                               HourClock hours = HourClock::TwentyFour);
// The same for a point in time, seen in the local time zone; no time: now (the core clock).
std::string FormatDateTimeText(std::optional<TimePoint> time, int style, int part,
                               HourClock hours = HourClock::TwentyFour);

// A point in time as a local date-time, to the second.
std::chrono::local_seconds ToLocalSeconds(TimePoint t);

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss" ("/" also separates the date, and
// months, days and hours may have one digit), blanks around it allowed; nullopt for anything else,
// an impossible date (30 February) included.
std::optional<std::chrono::local_seconds> ParseLocalDateTime(std::string_view text);

}  // namespace core
