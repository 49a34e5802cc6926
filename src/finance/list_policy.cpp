/*
 * Moves a list's page bar and optional sort toggle from immediate loading to the caller's reload
 * function.
 */
#include "finance/list_policy.h"

namespace finance {

void DeferPagingAndSort(ui::PagedList& list, std::function<void()> reload) {
    const ui::PagedList::Parts& parts = list.parts();
    // Without the disconnect a page change would run both Load and the reload.
    QObject::disconnect(parts.pageBar, &ui::PageBar::pageChanged, &list, &ui::PagedList::Load);
    QObject::connect(parts.pageBar, &ui::PageBar::pageChanged, &list, reload);
    if (parts.sortToggle) {
        QObject::disconnect(parts.sortToggle, &ui::SortToggle::flipped, &list, &ui::PagedList::Load);
        QObject::connect(parts.sortToggle, &ui::SortToggle::flipped, &list,
                         [reload](const std::string&) { reload(); });
    }
}

}  // namespace finance
