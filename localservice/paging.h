#pragma once
// One page of a query, for every list the service pages: the page and order a request asks for,
// the count, the page check, the rows and the record each row is written as.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localservice/database.h"
#include "localservice/router.h"

namespace localservice {

struct PageQuery {
    std::string countSql;  // SELECT COUNT(*) ...
    std::string rowsSql;   // SELECT ... ORDER BY ...; ":limit" and ":offset" are appended
    int page = 1;
    int pageSize = 10;
    std::function<void(Statement&)> bind;  // binds the named values both statements use
    std::string_view emptyMessage;
};

struct PagedRecords {
    std::optional<std::string> message;  // set when there is nothing to list
    std::vector<std::string> records;
    std::int64_t pages = 0;
};

using RecordWriter = std::function<void(const Statement& row, std::vector<std::string>& records)>;

PagedRecords QueryPage(Database& db, const PageQuery& query, const RecordWriter& write);

// What a list request asks for: the page ("page") and, for an ordered list, the order ("paixu",
// ASC or DESC). Nothing when either is not one the service takes: the page answers
// kBadParameters.
struct ListRequest {
    int page = 1;
    std::string_view order;  // "ASC" or "DESC"; empty for a list of one order
};
std::optional<ListRequest> ReadListRequest(const Incoming& in, bool ordered = true);

// " ORDER BY <column> <order>, <tie> <order>": the rows of one moment stay in the order written.
std::string OrderBy(std::string_view column, std::string_view tie, std::string_view order);

// One record per row: the row's fields joined by `separator`.
using RowFields = std::vector<std::string> (*)(const Statement& row);
RecordWriter JoinedRecord(RowFields fields, std::string_view separator = ",");

// An L reply of the page, or its message.
Reply ListReply(const PagedRecords& paged);

}  // namespace localservice
