#pragma once
// The state of one paged list: current page (from 1), total pages (0 until a reply gives it), sort
// order. Every list window keeps one beside itself.
#include <string>

namespace core {

struct ListState {
    int page = 1;
    int totalPages = 0;
    std::string order = "DESC";  // "ASC" or "DESC", sent as paixu

    // "page/total" (page 2 of 7 reads 2/7; a list without a page count reads 1/0), or "0/0" when
    // the reply had no records.
    std::string PageLabel(bool hasRecords = true) const;
    // The sort toggle: back to page 1 with the other order.
    void FlipOrder();
};

}  // namespace core
