/*
 * Lists the users connected to an agent: those he referred, those referred by them, and those
 * registered in his regions. A handler reads the request into a ListQuery, picks a WHERE clause
 * and a record writer, and hands them to PagedUsers, which counts, fetches and formats one page.
 * The lists share one SELECT, whose columns are read by index, so its column order and the readers
 * must change together.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "localservice/endpoints.h"
#include "localservice/paging.h"
#include "localservice/store.h"

namespace localservice {

namespace {
constexpr int kDirectPageSize = 10;
constexpr int kSubPageSize = 12;
constexpr int kRegionalPageSize = 10;

constexpr std::string_view kDirect = "推荐代理";
constexpr std::string_view kSub = "子级代理";

// One user row as the list pages write it.
constexpr std::string_view kUserRowSelect =
    "SELECT a.id, a.account, a.frozen, "
    "(SELECT COALESCE(SUM(c.commission_cents), 0) FROM consumption c "
    "  WHERE c.agent_id = :agent AND c.user_id = a.id AND c.at <= :cutoff), "
    "a.mobile, a.registered_at, "
    "COALESCE((SELECT r.remark FROM remarks r WHERE r.agent_id = :agent AND r.user_id = a.id), ''), "
    "CASE WHEN a.referrer_id = :agent OR a.referrer_id IN (SELECT id FROM accounts WHERE referrer_id = "
    ":agent) "
    "  THEN a.account ELSE '-' END, a.region "
    "FROM accounts a ";

// Each of these clauses is left open at its end, because " AND a.registered_at <= :cutoff" is
// appended to it. A top-level OR added here would need parentheses, as in the regional clause.
constexpr std::string_view kWhereDirect = "WHERE a.referrer_id = :agent";
constexpr std::string_view kWhereSub =
    "WHERE a.referrer_id IN (SELECT id FROM accounts WHERE referrer_id = :agent)";
// :parent is not among the names BindList sets; the caller binds it for each parent row.
constexpr std::string_view kWhereSubOf = "WHERE a.referrer_id = :parent";
// An empty :region switches the region filter off and lists all of the agent's regions. The agent
// himself is left out.
constexpr std::string_view kWhereRegional =
    "WHERE a.id != :agent AND a.region IN (SELECT name FROM regions WHERE agent_id = :agent) "
    "AND (:region = '' OR a.region = :region)";

struct ListQuery {
    std::int64_t agent = 0;
    int page = 1;
    std::string_view order;
    std::string cutOff;  // the year filter: users registered by the end of that year, commission up to then
    std::string region;
};

std::optional<ListQuery> ReadListQuery(const Incoming& in) {
    const auto list = ReadListRequest(in);
    const std::string year = in.Param("shijian");
    // A year is either absent or exactly four characters that ParseCount accepts: "2023" gives the
    // cut-off "2023-12-31 23:59:59", "23" is refused, and no year gives "9999-12-31 23:59:59",
    // which lets every real date through.
    if (!list || (!year.empty() && (year.size() != 4 || !ParseCount(year)))) return std::nullopt;
    return ListQuery{in.AccountId(), list->page, list->order,
                     (year.empty() ? "9999" : year) + "-12-31 23:59:59", in.Param("dlsj")};
}

// The given SQL must already contain a WHERE, since the cut-off is joined on with AND. The id is
// passed on as the second sort column beside the registration time.
std::string Ordered(std::string_view sql, const ListQuery& q) {
    return std::string(sql) + " AND a.registered_at <= :cutoff" + OrderBy("a.registered_at", "a.id", q.order);
}

// Binds the same three names on every list statement, including those without :region, so it
// relies on BindName accepting a name that the statement lacks.
void BindList(Statement& s, const ListQuery& q) {
    s.BindName(":agent", q.agent).BindName(":cutoff", q.cutOff).BindName(":region", q.region);
}

// Columns 0 (the id) and 8 (the region) stay out of the record; they are in the SELECT for the
// writers that need them. Column 3 is the commission in cents that the user brought this agent up
// to the cut-off.
std::string UserRecord(const Statement& s, std::string_view type) {
    return JoinFields({s.Text(1), s.Int(2) ? "1" : "0", std::string(type), MoneyText2(s.Int(3)), s.Text(4),
                       s.Text(5), s.Text(6), s.Text(7)},
                      ",");
}

Reply PagedUsers(Database& db, const ListQuery& q, std::string_view where, int pageSize,
                 const RecordWriter& write) {
    // The count and the list use the same clause and cut-off; if they differed, the number of
    // pages would no longer match the rows.
    const PageQuery query{
        "SELECT COUNT(*) FROM accounts a " + std::string(where) + " AND a.registered_at <= :cutoff",
        Ordered(std::string(kUserRowSelect) + std::string(where), q),
        q.page,
        pageSize,
        [&q](Statement& s) { BindList(s, q); },
        "暂无相关用户"};
    return ListReply(QueryPage(db, query, write));
}

// The writer keeps only a view of the type, so the text behind it must outlive the writer, as the
// constants above do.
RecordWriter Plain(std::string_view type) {
    return [type](const Statement& row, std::vector<std::string>& records) {
        records.push_back(UserRecord(row, type));
    };
}

Reply RegionNames(Context& context, const Incoming& in) {
    Statement s = context.db.Query("SELECT name FROM regions WHERE agent_id = ? ORDER BY id", in.AccountId());
    std::vector<std::string> names;
    while (s.Step()) names.push_back(s.Text(0));
    if (names.empty()) return Text("暂无区域");
    return Text(JoinFields(names, ","));
}

Reply RecommendedUsers(Context& context, const Incoming& in) {
    const auto q = ReadListQuery(in);
    const std::string kind = in.Param("dllx");
    if (!q) return Text(kBadParameters);
    Database& db = context.db;
    if (kind == "2") return PagedUsers(db, *q, kWhereDirect, kDirectPageSize, Plain(kDirect));
    if (kind == "3") return PagedUsers(db, *q, kWhereSub, kSubPageSize, Plain(kSub));
    if (kind != "1") return Text(kBadParameters);
    // Ten recommended users per page, each followed by all of his own recommended users.
    return PagedUsers(
        db, *q, kWhereDirect, kDirectPageSize, [&](const Statement& row, std::vector<std::string>& records) {
            // The page size counts direct users only; sub-users come on top. Ten direct users with
            // three of their own each make 40 records on one page.
            records.push_back(UserRecord(row, kDirect));
            Statement subs = db.Query(Ordered(std::string(kUserRowSelect) + std::string(kWhereSubOf), *q));
            BindList(subs, *q);
            // Only the parent changes from row to row. :agent remains the caller, so commission
            // and remark in the sub-user's record are still the caller's.
            subs.BindName(":parent", row.Int(0));
            while (subs.Step()) records.push_back(UserRecord(subs, kSub));
        });
}

// Users registered in the agent's regions, his own and other agents'; only his own carry a key.
Reply RegionalAgents(Context& context, const Incoming& in) {
    const auto q = ReadListQuery(in);
    if (!q) return Text(kBadParameters);
    Database& db = context.db;
    if (db.Count("SELECT COUNT(*) FROM regions WHERE agent_id = ?", q->agent) == 0) {
        return Text("您还不是区域代理，可联系客服获取区域代理权限");
    }
    // A named region must be one of the agent's own; an empty one skips this check and means all
    // of them.
    if (!q->region.empty() &&
        db.Count("SELECT COUNT(*) FROM regions WHERE agent_id = ? AND name = ?", q->agent, q->region) == 0) {
        return Text("您没有该区域的代理权限");
    }
    return PagedUsers(
        db, *q, kWhereRegional, kRegionalPageSize,
        [&](const Statement& row, std::vector<std::string>& records) {
            const std::string region = row.Text(8);
            // Should the agent hold the same region name more than once, the row with the lowest
            // id decides which label is written.
            const bool exclusive = db.Count(
                                       "SELECT exclusive FROM regions WHERE agent_id = ? AND "
                                       "name = ? ORDER BY id LIMIT 1",
                                       q->agent, region) != 0;
            records.push_back(UserRecord(row, region + (exclusive ? "独享区域代理" : "共享区域代理")));
        });
}
}  // namespace

void AddUserListPages(Router& router) {
    const std::string base(kAgentPages);
    router.Get(base + "cxqy.asp", Access::Agent, RegionNames);
    router.Get(base + "xjdl.asp", Access::Agent, RecommendedUsers);
    router.Post(base + "qydl.asp", Access::Agent, RegionalAgents);
}

}  // namespace localservice
