#pragma once
// One page of a query: the count, the page check and the rows, for every paged reply.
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

// An L reply of the page, or its message.
Reply ListReply(const PagedRecords& paged);

}  // namespace localservice
