/*
 * Turns account rows into Account values and writes new accounts and balance changes. The lookups
 * all go through FindOne and differ only in their WHERE clause; the ownership checks build on them
 * by following referrer ids upward.
 */
#include "localservice/store.h"

#include "core/digest.h"
#include "localservice/secrets.h"

namespace localservice {

namespace {
// FindOne reads these columns by position, so a change of order here must be made there too.
// COALESCE turns a missing referrer into 0 and an unset identity into empty text.
constexpr std::string_view kColumns =
    "SELECT id, account, chat_key, mobile, frozen, COALESCE(referrer_id, 0), region, registered_at, "
    "balance_cents, sms, "
    "rate_direct, rate_sub, COALESCE(id_name, ''), COALESCE(id_number, ''), has_avatar FROM accounts ";

// `where` becomes part of the SQL text, so it must be fixed text; values belong in `args`, bound
// to its placeholders.
template <typename... Args>
std::optional<Account> FindOne(Database& db, std::string_view where, const Args&... args) {
    Statement s = db.Query(std::string(kColumns) + std::string(where), args...);
    if (!s.Step()) return std::nullopt;
    Account a;
    a.id = s.Int(0);
    a.account = s.Text(1);
    a.chatKey = s.Text(2);
    a.mobile = s.Text(3);
    a.frozen = s.Int(4) != 0;
    a.referrerId = s.Int(5);
    a.region = s.Text(6);
    a.registeredAt = s.Text(7);
    a.balanceCents = s.Int(8);
    a.sms = s.Int(9);
    a.rateDirect = static_cast<int>(s.Int(10));
    a.rateSub = static_cast<int>(s.Int(11));
    a.idName = s.Text(12);
    a.idNumber = s.Text(13);
    a.hasAvatar = s.Int(14) != 0;
    return a;
}
}  // namespace

std::optional<Account> FindAccount(Database& db, std::int64_t id) {
    return FindOne(db, "WHERE id = ?", id);
}

std::optional<Account> FindAccountByName(Database& db, std::string_view account) {
    return FindOne(db, "WHERE account = ?", account);
}

std::optional<Account> FindAccountByChatKey(Database& db, std::string_view key) {
    return FindOne(db, "WHERE chat_key = ? ORDER BY id LIMIT 1", key);
}

std::optional<Account> FindAccountForLogin(Database& db, std::string_view accountOrMobile) {
    // Without this, an empty login would match an account stored with an empty mobile number.
    if (accountOrMobile.empty()) return std::nullopt;
    // The account name goes first: when one account's name equals another's mobile number, the
    // named one is found.
    if (auto byName = FindAccountByName(db, accountOrMobile)) return byName;
    return FindOne(db, "WHERE mobile = ? ORDER BY id LIMIT 1", accountOrMobile);
}

// Looks at most two steps up. If 9 was referred by 5 and 5 by 2, then 9 is Direct for agent 5, Sub
// for agent 2 and None for anyone else, including whoever referred 2.
Relation RelationOf(const Account& user, std::int64_t agentId, Database& db) {
    if (user.referrerId == 0 || user.id == agentId) return Relation::None;
    if (user.referrerId == agentId) return Relation::Direct;
    const auto parent = FindAccount(db, user.referrerId);
    return parent && parent->referrerId == agentId ? Relation::Sub : Relation::None;
}

std::optional<Account> FindOwnUser(Database& db, std::int64_t agentId, std::string_view account) {
    auto user = FindAccountByName(db, account);
    // A missing user and another agent's user give the same empty result, so the caller cannot
    // tell them apart.
    if (!user || RelationOf(*user, agentId, db) == Relation::None) return std::nullopt;
    return user;
}

// A referrer of 0 is stored as NULL, which the lookups read back as 0. Only a salted hash of the
// password digest is stored.
std::int64_t InsertAccount(Database& db, const NewAccount& a) {
    const PasswordHash password = HashDigest(a.passwordDigest);
    db.Run(
        "INSERT INTO accounts (account, chat_key, mobile, pw_salt, pw_hash, referrer_id, region, "
        "registered_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        a.account, core::ShortMd5(a.account), a.mobile, password.salt, password.hash,
        a.referrerId ? std::optional<std::int64_t>(a.referrerId) : std::nullopt, a.region, a.registeredAt);
    return db.LastInsertId();
}

bool PasswordMatches(Database& db, std::int64_t accountId, std::string_view digest) {
    Statement s = db.Query("SELECT pw_salt, pw_hash FROM accounts WHERE id = ?", accountId);
    // With no such account Step() is false and the digest is never compared.
    return s.Step() && DigestMatches(digest, PasswordHash{s.Text(0), s.Text(1)});
}

void ChangeBalance(Database& db, std::int64_t accountId, std::int64_t deltaCents, std::string_view kind,
                   std::string_view remark, std::string_view at) {
    db.Run("UPDATE accounts SET balance_cents = balance_cents + ? WHERE id = ?", deltaCents, accountId);
    // Read after the update, so the movement records the resulting balance: 3000 with a delta of
    // -500 gives a movement of -500 with 2500 after it.
    const std::int64_t after = db.Count("SELECT balance_cents FROM accounts WHERE id = ?", accountId);
    db.Run(
        "INSERT INTO movements (agent_id, kind, amount_cents, at, balance_after_cents, remark) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        accountId, kind, deltaCents, at, after, remark);
}

}  // namespace localservice
