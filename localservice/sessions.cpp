/*
 * Keeps login sessions in memory, keyed by random token, with one mutex around every use of the
 * map. The token from Create is looked up again by FromCookieHeader when a later request brings it
 * as a cookie, and AllowBalance marks the stored session, so a copy fetched earlier does not show
 * the change.
 */
#include "localservice/sessions.h"

#include "localservice/secrets.h"

namespace localservice {

Sessions::Sessions() : cookieName_("ASPSESSIONID" + RandomLetters(8)) {}

std::string Sessions::Create(std::int64_t accountId) {
    Session session;
    session.token = RandomLetters(24);
    session.accountId = accountId;
    std::lock_guard lock(mutex_);
    const std::string token = session.token;
    byToken_.emplace(token, std::move(session));
    return token;
}

std::optional<Session> Sessions::FromCookieHeader(std::string_view header) const {
    std::lock_guard lock(mutex_);
    while (!header.empty()) {
        const std::size_t semi = header.find(';');
        std::string_view item = header.substr(0, semi);
        header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos || item.substr(0, eq) != cookieName_) continue;
        // An unknown token does not end the search: a later cookie of the same name may still
        // match. The session is returned as a copy, usable after the lock is released.
        if (const auto it = byToken_.find(item.substr(eq + 1)); it != byToken_.end()) return it->second;
    }
    return std::nullopt;
}

void Sessions::AllowBalance(const std::string& token, std::int64_t accountId) {
    std::lock_guard lock(mutex_);
    if (const auto it = byToken_.find(token); it != byToken_.end())
        it->second.balanceLogins.insert(accountId);
}

void Sessions::Clear() {
    std::lock_guard lock(mutex_);
    byToken_.clear();
}

}  // namespace localservice
