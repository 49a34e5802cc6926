#pragma once
// Earnings at a glance: the commission of the consumption records summed per calendar day.
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/protocol/replies.h"

namespace finance {

struct DayCommission {
    std::chrono::year_month_day day;
    std::int64_t cents = 0;
    bool operator==(const DayCommission&) const = default;
};

struct CommissionByDay {
    std::vector<DayCommission> days;  // in calendar order
    std::int64_t totalCents = 0;
    std::size_t records = 0;
    bool operator==(const CommissionByDay&) const = default;
};

// Ranges up to this many days show every day, those without commission as 0; longer ones show
// only the days that have records, so a year does not become a wall of empty bars.
inline constexpr int kEveryDayUpTo = 62;

// Sums field 6 (commission, in yuan) of consumption records by the day of field 7 (the time,
// "yyyy-MM-dd HH:mm:ss"), in whole cents so that many small amounts add up exactly. A record
// whose time is no date is left out of the days and the total. `from`/`to`: the chosen range, in
// either order.
CommissionByDay SumCommissionByDay(const std::vector<core::protocol::Fields>& records,
                                   std::chrono::year_month_day from, std::chrono::year_month_day to);

// The amount of a money text in cents, rounded to the nearest cent (not a number: 0).
std::int64_t Cents(std::string_view money);

}  // namespace finance
