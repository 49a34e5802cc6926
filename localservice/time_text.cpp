#include "localservice/time_text.h"

#include <chrono>
#include <cstdio>

namespace localservice {

namespace {
std::tm Local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::time_t FromLocal(std::tm tm) {
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string Format(std::time_t t, const char* format) {
    const std::tm tm = Local(t);
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return std::string(buffer, n);
}
}  // namespace

std::time_t NowSeconds() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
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
    const int n = full ? std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &se, &used)
                       : std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used);
    if (n != (full ? 6 : 3) || used != static_cast<int>(s.size())) return std::nullopt;
    if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    const std::time_t t = FromLocal(tm);
    // 2024-02-31 would roll into March: not a date.
    if (Local(t).tm_mday != d) return std::nullopt;
    return t;
}

std::time_t AddDays(std::time_t t, int days) {
    std::tm tm = Local(t);
    tm.tm_mday += days;
    return FromLocal(tm);
}

std::time_t AddMonths(std::time_t t, int months) {
    std::tm tm = Local(t);
    const int day = tm.tm_mday;
    tm.tm_mday = 1;
    tm.tm_mon += months;
    std::tm first = Local(FromLocal(tm));
    // The day is cut to the last day of the target month (31 January + 1 month = end of February).
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = first.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = first.tm_mon == 1 && leap ? 29 : kDays[first.tm_mon];
    first.tm_mday = day < last ? day : last;
    return FromLocal(first);
}

int YearOf(std::time_t t) {
    return Local(t).tm_year + 1900;
}

}  // namespace localservice
