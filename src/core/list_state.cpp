/*
 * Formats a list's page position and toggles its sort order; any order but ASC becomes ASC.
 */
#include "core/list_state.h"

namespace core {

std::string ListState::PageLabel(bool hasRecords) const {
    if (!hasRecords) return "0/0";
    return std::to_string(page) + "/" + std::to_string(totalPages);
}

void ListState::FlipOrder() {
    page = 1;
    order = order == "ASC" ? "DESC" : "ASC";
}

}  // namespace core
