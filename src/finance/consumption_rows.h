#pragma once
// The rows of the consumption lists (cxxf.asp): one user's, or all users' within two dates.
#include "core/http/request.h"

#include "finance/cells.h"
#include "ui/page_result.h"

namespace finance {

// One user's list counts on over the pages, (page - 1) x 10 + n, since it assumes 10 records a
// page; the list of all users starts again at 1 on every page.
enum class Numbering { AcrossPages, EachPage };

// A reply without "<br \/>" is a message. Records have at least 9 fields (more are ignored);
// shorter pieces are skipped but keep their place in the numbering. Eleven columns: number,
// account, product (yellow), length (yellow), amount (red), ratio + "%", commission, time, way,
// remark, and the untitled last one, always empty.
ui::PageResult ConsumptionPage(const core::http::Response& reply, int page, Numbering numbering);

}  // namespace finance
