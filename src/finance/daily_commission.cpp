/*
 * Adds up the commission of consumption records per calendar day. A map keyed by day gathers the
 * cents, takes in the empty days of a short range, and gives the days back in order.
 */
#include "finance/daily_commission.h"

#include <cmath>
#include <map>

#include "core/date_time_text.h"
#include "core/number.h"

namespace finance {

using namespace std::chrono;

std::int64_t Cents(std::string_view money) {
    // Rounds because 0.29 * 100 comes out slightly below 29 in floating point, and a bare cast
    // would give 28.
    return static_cast<std::int64_t>(std::llround(core::ReadNumber(money) * 100));
}

CommissionByDay SumCommissionByDay(const std::vector<core::protocol::Fields>& records, year_month_day from,
                                   year_month_day to) {
    std::map<sys_days, std::int64_t> byDay;
    CommissionByDay result;
    for (const auto& record : records) {
        if (record.size() < 7) continue;
        const auto time = core::ParseLocalDateTime(record[6]);
        if (!time) continue;
        const std::int64_t cents = Cents(record[5]);
        byDay[sys_days{floor<days>(*time).time_since_epoch()}] += cents;
        result.totalCents += cents;
        ++result.records;
    }
    if (from.ok() && to.ok()) {
        sys_days first{from}, last{to};
        if (last < first) std::swap(first, last);
        // Both ends count: a difference of 61 means 62 days, the longest range filled.
        if ((last - first).count() < kEveryDayUpTo) {
            // try_emplace leaves a day that already has a sum as it is.
            for (sys_days d = first; d <= last; d += days{1}) byDay.try_emplace(d, 0);
        }
    }
    for (const auto& [day, cents] : byDay) result.days.push_back({year_month_day{day}, cents});
    return result;
}

}  // namespace finance
