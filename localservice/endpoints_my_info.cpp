/*
 * Serves an agent's own data as short text replies: rates and balance, the regions he holds, and
 * his identity details. Each handler takes the account from in.AccountId() and answers with
 * comma-joined fields or a message. SetIdentity stores the name and number once, MyIdentity reads
 * them back, and both take an empty name to mean that nothing has been set.
 */
#include <cctype>

#include "localservice/endpoints.h"
#include "localservice/paging.h"
#include "localservice/store.h"

namespace localservice {

namespace {
constexpr int kRegionPageSize = 10;

Reply MyInfo(Context& context, const Incoming& in) {
    const auto me = FindAccount(context.db, in.AccountId());
    return Text(JoinFields({std::to_string(me->rateDirect) + "%", std::to_string(me->rateSub) + "%",
                            MoneyText(me->balanceCents), std::to_string(me->sms)},
                           ","));
}

// Region pieces joined by "|", then the page count in braces as a piece of its own.
Reply MyRegions(Context& context, const Incoming& in) {
    const auto list = ReadListRequest(in, false);
    if (!list) return Text(kBadParameters);
    Database& db = context.db;
    const std::int64_t total = db.Count("SELECT COUNT(*) FROM regions WHERE agent_id = ?", in.AccountId());
    // Answered before paging, so an agent without regions gets this text whatever page he asks
    // for.
    if (total == 0) return Text("您还不是区域代理");
    const std::int64_t pages = PageCount(total, kRegionPageSize);
    if (list->page > pages) return Text("没有更多数据了");
    Statement s = db.Query(
        "SELECT name, starts_at, ends_at, exclusive, rate FROM regions WHERE agent_id = ? "
        "ORDER BY id LIMIT ? OFFSET ?",
        in.AccountId(), kRegionPageSize, Page{list->page, kRegionPageSize}.Offset());
    std::string text;
    while (s.Step()) {
        // The exclusive flag is written inverted: a non-zero column gives "0" and zero gives "1".
        text += JoinFields({s.Text(0), s.Text(1), s.Text(2), s.Int(3) ? "0" : "1", std::to_string(s.Int(4))},
                           ",");
        // Added after the last row too, which makes the braces a piece of their own: two rows read
        // row|row|{pages}.
        text += "|";
    }
    return Text(text + "{" + std::to_string(pages) + "}");
}

Reply MyIdentity(Context& context, const Incoming& in) {
    const auto me = FindAccount(context.db, in.AccountId());
    if (me->idName.empty()) return Text("未设置身份信息");
    return Text(JoinFields({me->idName, me->idNumber}, ","));
}

// 18 characters (17 digits and a digit or X) or the old 15 digits.
bool LooksLikeIdNumber(std::string_view id) {
    if (id.size() != 18 && id.size() != 15) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // X is accepted only at index 17, so a 15-character number can never contain one.
        const bool lastX = i == 17 && (id[i] == 'X' || id[i] == 'x');
        // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(id[i])) && !lastX) return false;
    }
    return true;
}

Reply SetIdentity(Context& context, const Incoming& in) {
    const auto me = FindAccount(context.db, in.AccountId());
    if (!me->idName.empty()) return Text("身份信息只能设置一次，无法再次设置！");
    const std::string name = in.Param("yhxm"), id = in.Param("sfzh");
    if (name.empty()) return Text("姓名不能为空！");
    // size() counts bytes, not characters. A name that CleanField would change is refused rather
    // than stored altered.
    if (name.size() > 60 || CleanField(name) != name) return Text("姓名格式不正确");
    if (!LooksLikeIdNumber(id)) return Text("身份证号格式不正确");
    // The id_name condition repeats the earlier check inside the database: if two requests both
    // pass that check, only the first UPDATE still finds the row.
    context.db.Run("UPDATE accounts SET id_name = ?, id_number = ? WHERE id = ? AND id_name IS NULL", name,
                   id, me->id);
    return Text("OK");
}
}  // namespace

void AddMyInfoPages(Router& router) {
    const std::string base(kAgentPages);
    router.Get(base + "myxx.asp", Access::Agent, MyInfo);
    router.Get(base + "cxqydl.asp", Access::Agent, MyRegions);
    router.Get(base + "xmxx.asp", Access::Agent, MyIdentity);
    router.Post(base + "xgxx.asp", Access::Agent, SetIdentity);
}

}  // namespace localservice
