#include "localservice/paging.h"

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

Reply ListReply(const PagedRecords& paged) {
    return Text(paged.message ? *paged.message : ListText(paged.records, paged.pages));
}

}  // namespace localservice
