/*
 * Collects a paged list into one result by calling the caller's page reader in a loop, and turns a
 * single list reply into such a page. The loop stops early on a cancel or on a page that is no
 * list, and both exits drop the records gathered so far.
 */
#include "core/all_pages.h"

#include <algorithm>

#include "core/protocol/replies.h"

namespace core {

AllPages ReadAllPages(const PageReading& reading) {
    AllPages result;
    result.pages = reading.pages;
    const auto cancelled = [&] {
        if (!reading.cancelled || !reading.cancelled()) return false;
        result.outcome = AllPages::Outcome::Cancelled;
        result.records.clear();
        return true;
    };
    // Page 1 is read even while the count is still 0. If it then reports 3 pages, the loop goes on
    // to 2 and 3.
    for (int page = 1; page == 1 || page <= result.pages; ++page) {
        if (cancelled()) return result;
        ListPage read = reading.read(page);
        // A cancel during a slow page stops here, before the page counts as read.
        if (cancelled()) return result;
        if (read.kind != protocol::ReplyKind::Value) {
            // A message with empty text on page 1 is no answer either: it ends as Failed with
            // failedPage 1.
            const bool answer =
                page == 1 && read.kind == protocol::ReplyKind::Message && !read.message.empty();
            result.outcome = answer ? AllPages::Outcome::Message : AllPages::Outcome::Failed;
            result.failedPage = answer ? 0 : page;
            result.text = std::move(read.message);
            result.records.clear();
            return result;
        }
        // A first page that reports 0 pages counts as 1, so the loop ends after it.
        if (page == 1 && reading.pages <= 0) result.pages = std::max(read.totalPages, 1);
        std::move(read.records.begin(), read.records.end(), std::back_inserter(result.records));
        if (reading.progress) reading.progress(page, result.pages);
    }
    return result;
}

// The reply's kind and message are passed on unchanged, which lets ReadAllPages tell a list from a
// message or a failure. The fields are moved out of the local list, not copied.
ListPage ListRecords(const http::Response& reply, std::size_t minFields) {
    protocol::ListReply list = protocol::ReadList(reply, minFields);
    ListPage page{list.kind, std::move(list.message), list.value.totalPages, {}};
    page.records.reserve(list.value.rows.size());
    for (protocol::Row& row : list.value.rows) page.records.push_back(std::move(row.fields));
    return page;
}

}  // namespace core
