#pragma once
// The rows of the agent's own regions (cxqydl.asp) in MyInfoWindow.
#include <string_view>

#include "finance/cells.h"

namespace finance {

// isList false: the reply holds no "," (no regions, or a failed request); `message` is its text.
// Pieces between "|" with exactly 5 fields: number (from 1 on every page), region, start, end,
// "独享" in red when field 4 is "0" and "共享" in yellow otherwise, rate.
ListPage RegionPage(std::string_view reply);

}  // namespace finance
