#pragma once
// The date range of OverallConsumptionWindow.
#include <chrono>
#include <string>

#include "core/clock.h"

namespace finance {

// The same day one calendar month earlier, cut down to the last day of that month where it has
// fewer days: 31 March gives 28 or 29 February.
std::chrono::year_month_day OneMonthBefore(std::chrono::year_month_day day);

// The labels' dates on creation: one month before today and today, in local time.
struct DateRange {
    std::chrono::year_month_day from;
    std::chrono::year_month_day to;
};
DateRange DefaultDateRange(core::TimePoint now);

// A calendar day as the labels show it, "yyyy-MM-dd".
std::string DayText(std::chrono::year_month_day day);

}  // namespace finance
