#include "localservice/paging.h"

#include "localservice/wire.h"

namespace localservice {

PagedRecords QueryPage(Database& db, const PageQuery& query, const RecordWriter& write) {
    PagedRecords result;
    Statement count = db.Query(query.countSql);
    query.bind(count);
    const std::int64_t total = count.Step() ? count.Int(0) : 0;
    if (total == 0) {
        result.message = std::string(query.emptyMessage);
        return result;
    }
    result.pages = PageCount(total, query.pageSize);
    if (query.page > result.pages) {
        result.message = "没有更多数据了";
        return result;
    }
    Statement rows = db.Query(query.rowsSql + " LIMIT :limit OFFSET :offset");
    query.bind(rows);
    rows.BindName(":limit", query.pageSize).BindName(":offset", Page{query.page, query.pageSize}.Offset());
    while (rows.Step()) write(rows, result.records);
    return result;
}

std::optional<ListRequest> ReadListRequest(const Incoming& in, bool ordered) {
    const auto page = ReadPage(in.Param("page"));
    if (!page) return std::nullopt;
    if (!ordered) return ListRequest{*page, {}};
    const auto order = ReadOrder(in.Param("paixu"));
    if (!order) return std::nullopt;
    return ListRequest{*page, *order};
}

std::string OrderBy(std::string_view column, std::string_view tie, std::string_view order) {
    const std::string dir(order);
    return " ORDER BY " + std::string(column) + " " + dir + ", " + std::string(tie) + " " + dir;
}

RecordWriter JoinedRecord(RowFields fields, std::string_view separator) {
    return [fields, separator](const Statement& row, std::vector<std::string>& records) {
        records.push_back(JoinFields(fields(row), separator));
    };
}

Reply ListReply(const PagedRecords& paged) {
    return Text(paged.message ? *paged.message : ListText(paged.records, paged.pages));
}

}  // namespace localservice
