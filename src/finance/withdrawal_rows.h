#pragma once
// The rows of the agent's income and expenditure list (zcmx.asp).
#include <string_view>

#include "core/http/request.h"

#include "finance/cells.h"
#include "ui/page_result.h"

namespace finance {

// A reply without "<br \/>" is a message. Records have at least 5 fields: kind, signed amount,
// time, balance after, remark. Six columns: number (from 1 on every page), kind, amount in
// shortest form + "元" (green when it begins with "-", red otherwise), balance + "元", time,
// remark (red when it is "已结算").
ui::PageResult WithdrawalPage(const core::http::Response& reply);

// An amount read as a number, rounded to 2 decimals in shortest form, with "元"; not a number: 0元.
std::string YuanText(std::string_view amount);

}  // namespace finance
