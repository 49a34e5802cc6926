#pragma once
// Policies the finance lists add to the paged list.
#include <functional>

#include "ui/paged_list.h"

namespace finance {

// Paging and the sort toggle go through `reload` (a deferred load that restarts one timer, so
// several clicks before it fires cost one query) instead of querying at once.
void DeferPagingAndSort(ui::PagedList& list, std::function<void()> reload);

}  // namespace finance
