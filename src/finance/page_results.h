#pragma once
// The finance rows as the grids and the paged list take them.
#include "finance/cells.h"
#include "ui/paged_list.h"

namespace finance {

ui::GridRow ToGridRow(const Row& row);
std::vector<ui::GridRow> ToGridRows(const std::vector<Row>& rows);
ui::PageResult ToPageResult(const ListPage& page);

}  // namespace finance
