/*
 * Works out the default range of one month up to today and writes days as text.
 */
#include "finance/date_range.h"

#include "core/date_time_text.h"

namespace finance {

using namespace std::chrono;

year_month_day OneMonthBefore(year_month_day day) {
    const year_month_day earlier = day - months{1};
    // Subtracting a month keeps the day number: 31 May becomes 31 April, which is not ok(), and
    // the line below turns it into 30 April.
    if (earlier.ok()) return earlier;
    return year_month_day{year_month_day_last{earlier.year(), month_day_last{earlier.month()}}};
}

std::string DayText(year_month_day day) {
    return core::FormatDateTimeText(local_days{day}, 1, 1);
}

DateRange DefaultDateRange(core::TimePoint now) {
    const year_month_day today{floor<days>(core::ToLocalSeconds(now))};
    return {OneMonthBefore(today), today};
}

}  // namespace finance
