/*
 * Turns one product reply into the two fixed rows of the grid. ReadProducts begins with rows
 * holding only the product names and fills them in when the reply splits into more than 3 fields;
 * otherwise the reply's text becomes the message. DaysLeft gives the number behind both the
 * expired flag and the days cell.
 */
#include "finance/product_rows.h"

#include <cmath>
#include <limits>

#include "core/date_time_text.h"
#include "core/protocol/replies.h"

namespace finance {
namespace {

std::array<Row, 2> EmptyRows() {
    return {Row{{}, {std::string(kAutoTradingName)}, {}, {}, {}, {}, {}},
            Row{{}, {std::string(kSimTradingName)}, {}, {}, {}, {}, {}}};
}

}  // namespace

long long DaysLeft(std::string_view expiry, core::TimePoint now) {
    const auto end = core::ParseLocalDateTime(expiry);
    // The smallest value keeps an unreadable expiry below the days < 1 test, so it shows as
    // expired.
    if (!end) return std::numeric_limits<long long>::min();
    const auto seconds = (*end - core::ToLocalSeconds(now)).count();
    return static_cast<long long>(std::trunc(static_cast<double>(seconds) / (24.0 * 60 * 60)));
}

ProductRows ReadProducts(std::string_view reply, core::TimePoint now) {
    const core::protocol::Fields f = core::protocol::ReadFields(reply);
    ProductRows result;
    result.rows = EmptyRows();
    // f[0] to f[3] are read below without further checks, so fewer than 4 fields must stop here.
    if (f.size() <= 3) {
        const std::string text = core::protocol::ReadText(reply);
        result.message = text.empty() ? "未能查询到该用户的产品信息" : text;
        return result;
    }
    result.found = true;
    const long long days = DaysLeft(f[1], now);
    // Less than one whole day counts as expired: 23 hours left is cut to 0 and shows "是" with "0",
    // 25 hours gives 1 and "否".
    const bool expired = days < 1;
    result.rows[0] = Row{{f[0]},
                         {std::string(kAutoTradingName)},
                         {f[1]},
                         {expired ? "是" : "否", expired ? kRed : kGreen},
                         {expired ? "0" : std::to_string(days)},
                         {f[2]},
                         {f[3]}};
    result.rows[1] = Row{{f[0]}, {std::string(kSimTradingName)},        {"-"}, {"-"}, {"-"},
                         {"-"},  {f.size() == 8 ? f[7] : std::string()}};
    return result;
}

}  // namespace finance
