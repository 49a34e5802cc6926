#pragma once
// The product rows as the grid takes them.
#include "finance/cells.h"
#include "ui/paged_list.h"

namespace finance {

ui::GridRow ToGridRow(const Row& row);
std::vector<ui::GridRow> ToGridRows(const std::vector<Row>& rows);

}  // namespace finance
