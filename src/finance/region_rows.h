#pragma once
// The rows of the agent's own regions (cxqydl.asp) in MyInfoWindow.
#include "core/http/request.h"

#include "finance/cells.h"
#include "ui/page_result.h"

namespace finance {

// A reply without "," (no regions) is a message: its text.
// Pieces between "|" with exactly 5 fields: number (from 1 on every page), region, start, end,
// "独享" in red when field 4 is "0" and "共享" in yellow otherwise, rate.
ui::PageResult RegionPage(const core::http::Response& reply);

}  // namespace finance
