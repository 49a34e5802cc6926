/*
 * Serves an agent's money pages: two paged lists and the purchase of SMS packages from the
 * balance. Each list checks its request, builds one FROM and WHERE text shared by the count and
 * the page query, and passes both to QueryPage with a function that turns a row into fields. The
 * purchase changes the balance and the SMS count in one transaction. Amounts stay whole cents
 * until they are written out as text.
 */
#include <array>

#include "localservice/endpoints.h"
#include "localservice/paging.h"
#include "localservice/store.h"
#include "localservice/time_text.h"

namespace localservice {

namespace {
constexpr int kPageSize = 10;

struct SmsPackage {
    std::int64_t priceCents;
    std::int64_t count;
};
// Prices are in cents: 10000 is 100.00 for 1000 messages, and all three packages come to 10 cents
// a message.
constexpr std::array<SmsPackage, 3> kSmsPackages{{{10000, 1000}, {50000, 5000}, {100000, 10000}}};

// Columns are read by position, so this order must follow the SELECT list in Consumption; 3 and 5
// are cents.
std::vector<std::string> ConsumptionFields(const Statement& s) {
    return {
        s.Text(0), s.Text(1), s.Text(2), MoneyText(s.Int(3)), std::to_string(s.Int(4)), MoneyText(s.Int(5)),
        s.Text(6), s.Text(7), s.Text(8)};
}

// One user's purchases ("xf_user"), or all of them between two dates ("qssj", "jssj").
Reply Consumption(Context& context, const Incoming& in) {
    const auto list = ReadListRequest(in);
    if (!list) return Text(kBadParameters);
    const std::int64_t me = in.AccountId();
    // 0 means no single user: the :user test in the query then passes every row of this agent.
    std::int64_t userId = 0;
    // A request naming a user reads no dates and keeps these wide bounds. Times of this fixed
    // width sort as text in time order.
    std::string from = "0000-00-00 00:00:00", to = "9999-12-31 23:59:59";
    if (in.Has("xf_user")) {
        const auto user = FindOwnUser(context.db, me, in.Param("xf_user"));
        if (!user) return Text(kNotYourUser);
        userId = user->id;
    } else {
        const std::string start = in.Param("qssj"), end = in.Param("jssj");
        // Exactly ten characters, because the time of day is appended below: 2024-05-01 as both
        // dates covers that day from 00:00:00 to 23:59:59.
        if (start.size() != 10 || end.size() != 10 || !ParseTime(start) || !ParseTime(end)) {
            return Text("查询日期格式不正确");
        }
        from = start + " 00:00:00";
        to = end + " 23:59:59";
    }
    const std::string where =
        " FROM consumption c JOIN accounts a ON a.id = c.user_id WHERE c.agent_id = :agent "
        "AND (:user = 0 OR c.user_id = :user) AND c.at BETWEEN :from AND :to";
    const PageQuery query{
        "SELECT COUNT(*)" + where,
        "SELECT a.account, c.product, c.duration, c.amount_cents, c.ratio, c.commission_cents, c.at, c.way, "
        "c.note" +
            where + OrderBy("c.at", "c.id", list->order),
        list->page,
        kPageSize,
        [&](Statement& s) {
            // Names are used because :user stands twice in the SQL; the count and the page query
            // share the same conditions, so one binder fits both.
            s.BindName(":agent", me).BindName(":user", userId).BindName(":from", from).BindName(":to", to);
        },
        "暂无消费记录"};
    return ListReply(QueryPage(context.db, query, JoinedRecord(ConsumptionFields)));
}

std::vector<std::string> MovementFields(const Statement& s) {
    return {s.Text(0), MoneyText(s.Int(1)), s.Text(2), MoneyText(s.Int(3)), s.Text(4)};
}

Reply Movements(Context& context, const Incoming& in) {
    const auto list = ReadListRequest(in);
    if (!list) return Text(kBadParameters);
    const std::string from = in.Param("qsn"), to = in.Param("jsn");
    // Unlike the dates in Consumption, these carry their time of day, 19 characters as in
    // "2024-05-01 08:30:00", and are bound unchanged.
    if (from.size() != 19 || to.size() != 19 || !ParseTime(from) || !ParseTime(to)) {
        return Text("查询时间格式不正确");
    }
    const std::string where = " FROM movements WHERE agent_id = :agent AND at BETWEEN :from AND :to";
    const PageQuery query{
        "SELECT COUNT(*)" + where,
        "SELECT kind, amount_cents, at, balance_after_cents, remark" + where +
            OrderBy("at", "id", list->order),
        list->page,
        kPageSize,
        [&](Statement& s) {
            s.BindName(":agent", in.AccountId()).BindName(":from", from).BindName(":to", to);
        },
        "暂无收支记录"};
    return ListReply(QueryPage(context.db, query, JoinedRecord(MovementFields)));
}

Reply SmsTopUp(Context& context, const Incoming& in) {
    const auto price = ParseCents(in.Param("jine"));
    const auto count = ParseCount(in.Param("addsum"));
    const SmsPackage* package = nullptr;
    for (const auto& p : kSmsPackages) {
        // Price and count must match the same entry: 10000 cents with 5000 messages finds none.
        // The request only selects a package; the amounts charged and credited come from the
        // table.
        if (price && count && p.priceCents == *price && p.count == *count) package = &p;
    }
    if (!package) return Text("短信套餐不存在，请重新选择");
    Database& db = context.db;
    const auto agent = FindAccount(db, in.AccountId());
    if (agent->balanceCents < package->priceCents) return Text("可用余额不足，请先充值");
    // An exception before Commit rolls back both the charge and the SMS credit, so neither stands
    // alone.
    Transaction transaction(db);
    ChangeBalance(db, agent->id, -package->priceCents, "购买短信", std::to_string(package->count) + "条",
                  FormatTime(NowSeconds()));
    db.Run("UPDATE accounts SET sms = sms + ? WHERE id = ?", package->count, agent->id);
    transaction.Commit();
    // The account was read before the update, so the package is added here: 20 messages plus 1000
    // reports 1020.
    return Text("购买成功，短信余额增加" + std::to_string(package->count) + "条，当前短信余额" +
                std::to_string(agent->sms + package->count) + "条");
}
}  // namespace

void AddFinancePages(Router& router) {
    const std::string base(kAgentPages);
    router.Post(base + "cxxf.asp", Access::Agent, Consumption);
    router.Post(base + "zcmx.asp", Access::Agent, Movements);
    router.Post(base + "zjdx.asp", Access::Agent, SmsTopUp);
}

}  // namespace localservice
