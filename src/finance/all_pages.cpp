/*
 * Reads a list page by page through the given fetch and gathers the records, stopping at the first
 * reply that is no list.
 */
#include "finance/all_pages.h"

namespace finance {

AllPages ReadAllPages(const PageReading& reading) {
    AllPages result;
    // The page count is 0 until the first reply, so page 1 needs its own condition.
    for (int page = 1; page == 1 || page <= result.pages; ++page) {
        if (reading.cancelled && reading.cancelled()) {
            result.outcome = AllPages::Outcome::Cancelled;
            return result;
        }
        const std::string reply = reading.fetch(page);
        core::protocol::ListReply list = core::protocol::ReadList(reply, reading.minFields);
        if (!list.isList) {
            const bool answer = page == 1 && !reply.empty();
            result.outcome = answer ? AllPages::Outcome::Message : AllPages::Outcome::Failed;
            result.failedPage = answer ? 0 : page;
            result.text = std::move(list.message);
            // A failure drops the pages already read, while a cancel above keeps them.
            result.records.clear();
            return result;
        }
        if (page == 1) result.pages = std::max(list.totalPages, 1);
        for (auto& row : list.rows) result.records.push_back(std::move(row.fields));
        if (reading.progress) reading.progress(page, result.pages);
    }
    return result;
}

}  // namespace finance
