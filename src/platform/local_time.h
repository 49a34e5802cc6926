#pragma once
// The local broken-down time of a moment, in the process's time zone: localtime_r after tzset on
// Linux, so a changed TZ counts (local_time_posix.cpp); localtime_s after _tzset on Windows, in the
// system's zone (local_time_windows.cpp).
#include <ctime>

namespace platform {

std::tm LocalTime(std::time_t moment);
// The moment a local broken-down time names (mktime, daylight saving time worked out by the C
// library); the zone is read as LocalTime reads it.
std::time_t MomentOfLocalTime(std::tm local);

}  // namespace platform
