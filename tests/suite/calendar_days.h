#pragma once
// The moments where calendars turn, in local time, with what the program must make of each: the
// date-sensitive tests run through this one table against core's date helpers, the idle logout,
// the local service's paging of date ranges and the windows that show dates.
#include <string_view>

namespace testing_support {

struct TurningDay {
    std::string_view name;
    std::string_view now;        // local "YYYY-MM-DD HH:MM:SS"
    std::string_view today;      // its date
    std::string_view monthBack;  // the income list's first day: one calendar month back
    int year;                    // the year of the income and expenditure list
    bool idleLogoutHours;        // inside 00:00-06:59, when three idle minutes end the program
};

inline constexpr TurningDay kTurningDays[] = {
    {"1 January just after midnight", "2027-01-01 00:00:30", "2027-01-01", "2026-12-01", 2027, true},
    {"2 January, a month back is last year", "2027-01-02 09:15:00", "2027-01-02", "2026-12-02", 2027, false},
    {"31 December just before midnight", "2026-12-31 23:59:30", "2026-12-31", "2026-11-30", 2026, false},
    {"29 February of a leap year", "2028-02-29 12:00:00", "2028-02-29", "2028-01-29", 2028, false},
    {"31 March, after a shorter February", "2027-03-31 08:00:00", "2027-03-31", "2027-02-28", 2027, false},
    {"midnight, the idle hours begin", "2026-07-15 00:00:00", "2026-07-15", "2026-06-15", 2026, true},
    {"06:59:59, the idle hours' last second", "2026-07-15 06:59:59", "2026-07-15", "2026-06-15", 2026, true},
    {"07:00:00, the idle hours are over", "2026-07-15 07:00:00", "2026-07-15", "2026-06-15", 2026, false},
};

}  // namespace testing_support
