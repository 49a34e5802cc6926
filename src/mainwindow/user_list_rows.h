#pragma once
// The user list's rows: a pure function of a list reply and the list state it was asked with, so
// the window, its tests and the export read a page the same way.
#include <string_view>

#include "core/list_state.h"
#include "ui/paged_list.h"

namespace mainwindow {

// The nine columns of the user list, 1-based as the grid numbers them.
enum UserColumn : int {
    kNumberColumn = 1,
    kAccountColumn,
    kStatusColumn,
    kTypeColumn,
    kCommissionColumn,
    kMobileColumn,
    kRegisteredColumn,
    kRemarkColumn,
    kUserKeyColumn,  // hidden: the user key the other windows send, also the row's key
};

// A record of either query needs at least this many fields.
inline constexpr std::size_t kUserRecordFields = 7;
// The service's page sizes, used only to number the rows.
inline constexpr int kDirectPageSize = 10;
inline constexpr int kSubUserPageSize = 12;
inline constexpr int kRegionalPageSize = 10;

// Kind as sent in dllx: 1 recommended users with their sub-users, 2 recommended users only, 3
// sub-users only.
inline constexpr int kCombinedKind = 1;

// The recommended query (xjdl.asp): direct users numbered (page-1) x 10 + D; in the combined view a
// sub-user shows its direct user's number and its place under it, "11(2)"; in the sub-user view
// (page-1) x 12 + S. The last piece of the reply is never a record.
ui::PageResult RecommendedRows(const core::http::Response& reply, const core::ListState& state, int kind);

// The regional query (qydl.asp): every piece may be a record, numbered (page-1) x 10 + its place in
// the reply; the type column is red.
ui::PageResult RegionalRows(const core::http::Response& reply, const core::ListState& state);

}  // namespace mainwindow
