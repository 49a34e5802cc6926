#pragma once
// Reading every page of a paged list off the user-interface thread, through the list's own query
// and row function: the export of every page, the find over a whole list. The queries are built
// on the user-interface thread beforehand (a query may read the window's boxes); the reading runs
// on a worker thread through core's page reader.
#include <functional>
#include <string>
#include <vector>

#include "core/all_pages.h"
#include "core/list_state.h"
#include "ui/paged_list.h"

namespace ui {

// One page to read: its query and the state it was built from.
struct PageToRead {
    PageQuery query;
    core::ListState state;
};

// The query of every page of the list as it shows now (pages 1 to its page count, its order).
std::vector<PageToRead> EveryPage(PagedList& list);

struct EveryPageReading {
    // Gets each page's rows as the page arrives (page number, its result); returns the records
    // the reading keeps for its outcome (none when the taker keeps the rows itself).
    std::function<std::vector<std::vector<std::string>>(int page, PageResult& result)> take;
    std::function<void(int read, int pages)> progress;  // optional
    std::function<bool()> cancelled;                    // optional
};

// Reads `pages` in order on the calling thread. A page that does not come back as a list stops
// the reading (core::ReadAllPages); its number is the list's page.
core::AllPages ReadEveryPage(const std::vector<PageToRead>& pages, const EveryPageReading& reading);

}  // namespace ui
