#pragma once
// Account lookups and balance changes that several pages share.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "localservice/database.h"

namespace localservice {

struct Account {
    std::int64_t id = 0;
    std::string account;
    std::string chatKey;  // ShortMd5 of the account: avatar key, chat id, promotion key
    std::string mobile;
    bool frozen = false;
    std::int64_t referrerId = 0;  // 0: none
    std::string region;
    std::string registeredAt;
    std::int64_t balanceCents = 0;
    std::int64_t sms = 0;
    int rateDirect = 0;
    int rateSub = 0;
    std::string idName;  // empty until the identity is set
    std::string idNumber;
    bool hasAvatar = false;
};

std::optional<Account> FindAccount(Database& db, std::int64_t id);
std::optional<Account> FindAccountByName(Database& db, std::string_view account);
std::optional<Account> FindAccountByChatKey(Database& db, std::string_view key);
// Login accepts the account or its mobile number.
std::optional<Account> FindAccountForLogin(Database& db, std::string_view accountOrMobile);

// How a user stands to an agent: recommended by him, recommended by one of those, or neither.
enum class Relation { None, Direct, Sub };
Relation RelationOf(const Account& user, std::int64_t agentId, Database& db);
// A user of the agent's (direct or sub) by account name.
std::optional<Account> FindOwnUser(Database& db, std::int64_t agentId, std::string_view account);

struct NewAccount {
    std::string account;
    std::string passwordDigest;  // MD5 text as login sends it
    std::string mobile;
    std::int64_t referrerId = 0;
    std::string region;
    std::string registeredAt;
};
std::int64_t InsertAccount(Database& db, const NewAccount& account);
// The MD5 text of a login request against the stored hash.
bool PasswordMatches(Database& db, std::int64_t accountId, std::string_view digest);

// Adds `deltaCents` to the balance and writes the movement with the balance after it.
void ChangeBalance(Database& db, std::int64_t accountId, std::int64_t deltaCents, std::string_view kind,
                   std::string_view remark, std::string_view at);

// The texts users see when a user is not theirs.
inline constexpr std::string_view kNotYourUser = "用户不存在或不属于您";

}  // namespace localservice
