#pragma once
// Sessions live in memory: a restart logs every client out, as an application restart does.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace localservice {

struct Session {
    std::string token;
    std::int64_t accountId = 0;
    // Accounts whose password was confirmed in this session for paying from their balance.
    std::set<std::int64_t> balanceLogins;
};

class Sessions {
  public:
    Sessions();

    // The cookie name of this service run, "ASPSESSIONID" + 8 letters.
    const std::string& CookieName() const { return cookieName_; }

    // A new session for the account; returns its token.
    std::string Create(std::int64_t accountId);
    // The session named by a Cookie header, if any.
    std::optional<Session> FromCookieHeader(std::string_view cookieHeader) const;
    void AllowBalance(const std::string& token, std::int64_t accountId);
    // Ends every session.
    void Clear();

  private:
    std::string cookieName_;
    mutable std::mutex mutex_;
    std::map<std::string, Session, std::less<>> byToken_;
};

}  // namespace localservice
