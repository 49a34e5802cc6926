/*
 * Lets an agent see the products of one of his users, keep a remark on him and open a paid trial
 * for him. Each handler first looks the user up with FindOwnUser under the agent's own id and
 * stops with kNotYourUser when nothing is found. The first two answer with Text, the trial with
 * Utf8Text, which matches the access kind of its route. The trial does all of its checks before it
 * opens the transaction that charges the agent.
 */
#include "core/digest.h"
#include "localservice/endpoints.h"
#include "localservice/products.h"
#include "localservice/store.h"
#include "localservice/time_text.h"

namespace localservice {

namespace {
constexpr std::size_t kRemarkMaxCharacters = 50;
constexpr std::int64_t kTrialPriceCents = 10000;
constexpr int kTrialDays = 7;
constexpr std::string_view kTrialType = "体验用户";

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character counts
    // once: "余额" is 6 bytes but counts as 2.
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Account, then the automatic-trading product (expiry, type, last login), then, when the user has
// it, the simulated-trading product (expiry, type, opened, last login): 4 or 8 fields.
Reply UserProducts(Context& context, const Incoming& in) {
    const auto user = FindOwnUser(context.db, in.AccountId(), in.Param("user"));
    if (!user) return Text(kNotYourUser);
    std::vector<std::string> fields{user->account};
    if (const auto autoProduct = FindProduct(context.db, user->id, "auto")) {
        // An empty last login becomes "-", so a client that splits on commas always finds a value
        // in that place.
        fields.insert(fields.end(), {autoProduct->expiry, autoProduct->userType,
                                     autoProduct->lastLogin.empty() ? "-" : autoProduct->lastLogin});
    } else {
        // Three fillers stand in for the missing product, so the simulated one still starts at the
        // fifth field.
        fields.insert(fields.end(), {"未开通", "未开通", "-"});
    }
    if (const auto sim = FindProduct(context.db, user->id, "sim")) {
        fields.insert(fields.end(), {sim->expiry, sim->userType, sim->openedAt,
                                     sim->lastLogin.empty() ? "-" : sim->lastLogin});
    }
    return Text(JoinFields(fields, ","));
}

Reply SetRemark(Context& context, const Incoming& in) {
    const auto user = FindOwnUser(context.db, in.AccountId(), in.Param("bzuser"));
    if (!user) return Text(kNotYourUser);
    const std::string remark = in.Param("bzmc");
    if (CharacterCount(remark) > kRemarkMaxCharacters) return Text("备注最多50个字");
    // An empty remark removes the row; the user lists then show an empty text for it. Deleting a
    // row that is not there changes nothing.
    if (remark.empty()) {
        context.db.Run("DELETE FROM remarks WHERE agent_id = ? AND user_id = ?", in.AccountId(), user->id);
    } else {
        // One statement covers both the first remark and a later change. It needs a unique key on
        // agent_id and user_id for the conflict to arise.
        context.db.Run(
            "INSERT INTO remarks (agent_id, user_id, remark) VALUES (?, ?, ?) "
            "ON CONFLICT(agent_id, user_id) DO UPDATE SET remark = excluded.remark",
            in.AccountId(), user->id, remark);
    }
    return Text("OK");
}

// One week of the automatic-trading product as a trial, paid with 100 yuan and one SMS of the agent.
Reply OpenTrial(Context& context, const Incoming& in) {
    Database& db = context.db;
    const auto user = FindOwnUser(db, in.AccountId(), in.Param("user"));
    if (!user) return Utf8Text(kNotYourUser);
    const auto agent = FindAccount(db, in.AccountId());
    const std::time_t now = NowSeconds();
    const auto current = FindProduct(db, user->id, "auto");
    // A base later than now means the product is still running, so a trial can only follow one
    // that is missing or has run out.
    if (ExtensionBase(current, now) > now)
        return Utf8Text("该用户的澜鹭自动交易系统尚未到期，无需开通体验权限");
    // A balance of exactly 10000 cents is enough.
    if (agent->balanceCents < kTrialPriceCents) return Utf8Text("账户余额不足100元，无法开通体验权限");
    if (agent->sms < 1) return Utf8Text("短信余额不足，无法开通体验权限");

    // The product, the charge, the SMS count and the message belong together: a failure between
    // them must not leave an agent charged for a trial that was not opened.
    Transaction transaction(db);
    const std::time_t expiry = AddDays(now, kTrialDays);
    PutProduct(db, user->id, "auto", expiry, kTrialType, now);
    // The negative amount takes the price from the agent, not from the user.
    ChangeBalance(db, agent->id, -kTrialPriceCents, "开通体验权限", "用户" + user->account + "体验1个星期",
                  FormatTime(now));
    // Subtracts in SQL from the stored count rather than writing back the one read above.
    db.Run("UPDATE accounts SET sms = sms - 1 WHERE id = ?", agent->id);
    // The SMS to the user lands in his messages.
    db.Run(
        "INSERT INTO messages (recipient_key, sender_name, sender_key, title, at, content) "
        "VALUES (?, '系统消息', ?, '体验权限开通通知', ?, ?)",
        user->chatKey, context.settings.adminId, FormatTime(now),
        "您的澜鹭自动交易系统体验权限已开通，到期时间：" + FormatTime(expiry));
    transaction.Commit();
    return Utf8Text("操作成功，已为用户" + user->account + "开通1个星期的体验权限（体验用户），到期时间：" +
                    FormatTime(expiry) + "，短信通知已发送");
}
}  // namespace

void AddUserPages(Router& router) {
    const std::string base(kAgentPages);
    router.Post(base + "cpcx.asp", Access::Agent, UserProducts);
    router.Post(base + "bzdl.asp", Access::Agent, SetRemark);
    router.Post(base + "ktqx.asp", Access::AgentUtf8, OpenTrial);
}

}  // namespace localservice
