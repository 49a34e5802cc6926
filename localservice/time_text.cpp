/*
 * Keeps a process-wide clock that can be shifted, and converts between time_t and local calendar
 * text. Reading the clock adds one shared atomic offset to the system time, while the conversions
 * work only on the value they are given. Calendar arithmetic splits a time into local fields,
 * changes them and lets mktime build the result, so it follows the time zone of the process.
 */
#include "localservice/time_text.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace localservice {

namespace {
std::atomic<std::time_t> clockOffset{0};  // seconds the service's clock is ahead of the system's

std::time_t SystemSeconds() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

std::tm Local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// With -1 mktime works out for itself whether summer time holds on that date. A flag carried over
// from the starting date would shift the hour when a sum of days or months crosses the change.
std::time_t FromLocal(std::tm tm) {
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::chrono::year_month_day Date(int year, int month, int day) {
    return std::chrono::year(year) / static_cast<unsigned>(month) / static_cast<unsigned>(day);
}

std::string Format(std::time_t t, const char* format) {
    const std::tm tm = Local(t);
    // The longest text written here has 19 characters plus the closing zero. strftime returns 0
    // when a text does not fit, which would give an empty string.
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return std::string(buffer, n);
}
}  // namespace

std::time_t NowSeconds() {
    return SystemSeconds() + clockOffset.load();
}

void StartClock(std::time_t at) {
    // Only the difference is stored, so the clock runs on from the given moment instead of
    // standing still.
    clockOffset.store(at - SystemSeconds());
}

std::string FormatTime(std::time_t t) {
    return Format(t, "%Y-%m-%d %H:%M:%S");
}

std::string FormatDate(std::time_t t) {
    return Format(t, "%Y-%m-%d");
}

std::optional<std::time_t> ParseTime(std::string_view text) {
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    const std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, used = 0;
    const bool full = text.size() == 19;
    // %n stores how many characters were read and is not counted in the result. "2024-01-5x" has
    // the right length and yields three numbers, but used is 9, not 10, so it is refused.
    const int n = full ? std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &se, &used)
                       : std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used);
    if (n != (full ? 6 : 3) || used != static_cast<int>(s.size())) return std::nullopt;
    // ok() refuses 2024-02-30, which mktime would roll into March.
    if (y < 1900 || mo < 1 || d < 1 || !Date(y, mo, d).ok()) return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    return FromLocal(tm);
}

// mktime carries a day outside the month: 31 January plus 1 is day 32, which becomes 1 February.
// Adding to the day field, not 86400 seconds, keeps the local time of day across a summer time
// change.
std::time_t AddDays(std::time_t t, int days) {
    std::tm tm = Local(t);
    tm.tm_mday += days;
    return FromLocal(tm);
}

std::time_t AddMonths(std::time_t t, int months) {
    std::tm tm = Local(t);
    // Adding months carries into the year but leaves the day alone, so the sum may name a day that
    // does not exist.
    std::chrono::year_month_day date =
        Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + std::chrono::months(months);
    // The day is cut to the last day of the target month (31 January + 1 month = end of February).
    if (!date.ok()) date = date.year() / date.month() / std::chrono::last;
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    return FromLocal(tm);
}

int YearOf(std::time_t t) {
    return Local(t).tm_year + 1900;
}

}  // namespace localservice
