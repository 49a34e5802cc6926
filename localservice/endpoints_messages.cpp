#include <algorithm>
#include <cctype>

#include "core/digest.h"
#include "localservice/endpoints.h"
#include "localservice/paging.h"
#include "localservice/store.h"
#include "localservice/time_text.h"

namespace localservice {

namespace {
constexpr int kMessagePageSize = 10;
constexpr std::size_t kMessageMaxBytes = 64 * 1024;

// "1.10" is above "1.9": versions compare number by number.
bool VersionBelow(std::string_view version, std::string_view minimum) {
    auto next = [](std::string_view& text) {
        long value = 0;
        while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
            value = value * 10 + (text.front() - '0');
            text.remove_prefix(1);
        }
        if (!text.empty()) text.remove_prefix(1);
        return value;
    };
    while (!version.empty() || !minimum.empty()) {
        const long a = next(version), b = next(minimum);
        if (a != b) return a < b;
    }
    return false;
}

// The name the client writes in the recipient box for the administrator. At sending it replaces
// the configured identifier by ShortMd5 of the box text when it sends, so the
// administrator is reached under both.
constexpr std::string_view kAdministratorName = "澜鹭系统管理员";

bool IsAdministrator(const Settings& settings, std::string_view recipient) {
    return recipient == settings.adminId || recipient == core::ShortMd5(kAdministratorName);
}

// Users who registered with their mobile number as account are shown masked, "138****5678", as
// the vendor shows them; the client then replies by the sender identifier.
std::string SenderName(std::string_view name) {
    const bool mobile = name.size() == 11 && name.front() == '1' &&
                        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    return mobile ? std::string(name.substr(0, 3)) + "****" + std::string(name.substr(7)) : std::string(name);
}

std::string RemarkFor(Database& db, std::int64_t agentId, const std::string& senderKey) {
    Statement s = db.Query(
        "SELECT r.remark FROM remarks r JOIN accounts a ON a.id = r.user_id "
        "WHERE r.agent_id = ? AND a.chat_key = ?",
        agentId, senderKey);
    return s.Step() ? s.Text(0) : std::string();
}

// Sender, sender id, time, content[, remark]; the message counts as read from now on.
std::optional<std::string> MessageRecord(Database& db, const Account& me, Statement& found) {
    if (!found.Step()) return std::nullopt;
    const std::int64_t id = found.Int(0);
    const std::string senderKey = found.Text(2);
    std::string record = CleanField(SenderName(found.Text(1))) + "|" + CleanField(senderKey) + "|" +
                         CleanField(found.Text(3)) + "|" + CleanHtmlField(found.Text(4));
    if (const std::string remark = RemarkFor(db, me.id, senderKey); !remark.empty()) {
        record += "|" + CleanField(remark);
    }
    db.Run("UPDATE messages SET unread = 0 WHERE id = ?", id);
    return record;
}

// Without "page": the unread count (-1 asks an old client to upgrade); with it: the newest unread.
Reply Unread(Context& context, const Incoming& in) {
    Database& db = context.db;
    const auto me = FindAccount(db, in.AccountId());
    if (in.Has("page")) {
        Statement s = db.Query(
            "SELECT id, sender_name, sender_key, at, content FROM messages "
            "WHERE recipient_key = ? AND unread = 1 ORDER BY at DESC, id DESC LIMIT 1",
            me->chatKey);
        return Text(MessageRecord(db, *me, s).value_or("暂无未读消息"));
    }
    if (VersionBelow(in.Param("verson"), context.settings.minVersion)) return Text("-1");
    return Text(std::to_string(
        db.Count("SELECT COUNT(*) FROM messages WHERE recipient_key = ? AND unread = 1", me->chatKey)));
}

Reply MessageContent(Context& context, const Incoming& in) {
    const auto id = ParseCount(in.Param("bianhao"));
    if (!id) return Text(kBadParameters);
    Database& db = context.db;
    const auto me = FindAccount(db, in.AccountId());
    Statement s = db.Query(
        "SELECT id, sender_name, sender_key, at, content FROM messages "
        "WHERE id = ? AND recipient_key = ?",
        *id, me->chatKey);
    return Text(MessageRecord(db, *me, s).value_or("消息不存在或已被删除"));
}

// Records "sender|title|time|id[|remark]", then the page count as the last piece.
Reply MessageList(Context& context, const Incoming& in) {
    const auto list = ReadListRequest(in, false);
    if (!list) return Text(kBadParameters);
    Database& db = context.db;
    const auto me = FindAccount(db, in.AccountId());
    const std::string where = " FROM messages WHERE recipient_key = :key";
    const PageQuery query{
        "SELECT COUNT(*)" + where,
        "SELECT sender_name, title, at, id, sender_key" + where + OrderBy("at", "id", "DESC"),
        list->page,
        kMessagePageSize,
        [&](Statement& s) { s.BindName(":key", me->chatKey); },
        ""};
    const PagedRecords paged =
        QueryPage(db, query, [&](const Statement& row, std::vector<std::string>& records) {
            std::vector<std::string> fields{SenderName(row.Text(0)), row.Text(1), row.Text(2),
                                            std::to_string(row.Int(3))};
            if (const std::string remark = RemarkFor(db, me->id, row.Text(4)); !remark.empty())
                fields.push_back(remark);
            records.push_back(JoinFields(fields, "|"));
        });
    std::string text;
    for (const auto& record : paged.records) text += record + std::string(kRecordSeparator);
    return Text(text + std::to_string(paged.pages));
}

// Delivered to the account whose ShortMd5 is the recipient id, or to the administrator.
Reply SendMessage(Context& context, const Incoming& in) {
    Database& db = context.db;
    const std::string recipient = in.Param("duixiang_md5");
    const std::string text = in.Param("news_text");
    if (text.empty()) return Text("消息内容不能为空");
    if (text.size() > kMessageMaxBytes) return Text("消息内容过长");
    const bool toAdministrator = IsAdministrator(context.settings, recipient);
    if (!toAdministrator && !FindAccountByChatKey(db, recipient)) return Text("接收用户不存在");
    const auto me = FindAccount(db, in.AccountId());
    db.Run(
        "INSERT INTO messages (recipient_key, sender_name, sender_key, title, at, content) "
        "VALUES (?, ?, ?, '新邮件消息', ?, ?)",
        toAdministrator ? context.settings.adminId : recipient, me->account, me->chatKey,
        FormatTime(NowSeconds()), text);
    return Text("OK");
}
}  // namespace

void AddMessagePages(Router& router) {
    const std::string base(kAgentPages);
    router.Get(base + "dqxx.asp", Access::Agent, Unread);
    router.Get(base + "dxx.asp", Access::Agent, MessageList);
    router.Get(base + "dxxnr.asp", Access::Agent, MessageContent);
    router.Post(base + "send_message.asp", Access::Agent, SendMessage);
}

}  // namespace localservice
