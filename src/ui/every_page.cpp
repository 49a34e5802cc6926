/*
 * Splits the reading of a whole paged list into two steps joined by a vector of queries. EveryPage
 * runs first and captures a query and a state per page; ReadEveryPage then works from that vector
 * alone and never touches the list.
 */
#include "ui/every_page.h"

namespace ui {

std::vector<PageToRead> EveryPage(PagedList& list) {
    std::vector<PageToRead> pages;
    const core::ListState& shown = list.state();
    // A negative page count would turn into a huge size_t, so it counts as 0.
    pages.reserve(static_cast<std::size_t>(std::max(shown.totalPages, 0)));
    for (int page = 1; page <= shown.totalPages; ++page) {
        core::ListState state = shown;
        state.page = page;
        pages.push_back({list.QueryFor(state), state});
    }
    return pages;
}

core::AllPages ReadEveryPage(const std::vector<PageToRead>& pages, const EveryPageReading& reading) {
    core::PageReading read;
    read.pages = static_cast<int>(pages.size());
    // `number` is a position in `pages` counted from 1, not necessarily the list's page number.
    read.read = [&](int number) {
        const PageToRead& page = pages[static_cast<std::size_t>(number - 1)];
        const core::http::Response reply = core::protocol::SendDetailed(page.query.call);
        // Not looked at: the reading stops.
        if (reading.cancelled && reading.cancelled()) return core::ListPage{};
        PageResult result = page.query.rows(reply, page.state);
        core::ListPage listPage{result.kind, result.message.trimmed().toStdString(), result.totalPages, {}};
        if (result.kind == core::protocol::ReplyKind::Value)
            listPage.records = reading.take(page.state.page, result);
        return listPage;
    };
    read.progress = reading.progress;
    read.cancelled = reading.cancelled;
    core::AllPages all = core::ReadAllPages(read);
    // Turns the position back into the list's page: if `pages` held pages 4 to 6, position 2
    // becomes 5.
    if (all.failedPage > 0) all.failedPage = pages[static_cast<std::size_t>(all.failedPage - 1)].state.page;
    return all;
}

}  // namespace ui
