#pragma once
// The two product rows of ProductQueryWindow (cpcx.asp), for the user picked in the main list.
#include <array>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "finance/cells.h"

namespace finance {

inline constexpr std::string_view kAutoTradingName = "澜鹭自动交易系统";
inline constexpr std::string_view kSimTradingName = "澜鹭模拟炒股系统";

struct ProductRows {
    bool found = false;  // false: the reply was no product record; `message` says so
    std::string message;
    // Seven columns: account, product, expiry, expired, days left, user type, last login. Every
    // cell comes from this reply, so nothing of an earlier user is left behind.
    std::array<Row, 2> rows;
};

// A record has more than 3 fields: account, expiry, user type, last login (automatic trading),
// three unshown, and the last login of simulated trading as field 8 (only in a record of exactly 8).
// Anything else leaves the two rows with their product names only.
ProductRows ReadProducts(std::string_view reply, core::TimePoint now);

// Whole days from now to an expiry written as a local date-time, cut toward zero; an expiry that
// is no date-time counts as long past.
long long DaysLeft(std::string_view expiry, core::TimePoint now);

}  // namespace finance
