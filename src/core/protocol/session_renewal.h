#pragma once
// A session the service forgot (it restarted, or dropped its sessions) is renewed where the
// requests go: a reply saying the agent is not logged in leads to one login again with what the
// run holds of the login, then a read is sent once more; a change is never sent again, its caller
// gets a text saying nothing was done. Requests meeting the lost session at the same time share
// one login. Safe from any thread: the requests run on workers.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/http/request.h"
#include "core/protocol/call.h"

namespace core::protocol {

// What the service answers a page that needs a session when there is none.
inline constexpr std::string_view kLoginFirst = "请先登录";
// True when the reply says so: "请先登录" as GBK, or as UTF-8 (the trial page answers in UTF-8).
bool SaysLoginFirst(const http::Response& reply);

// What a change that met the lost session gets instead of the service's answer, in the reply's own
// encoding, so the window shows it where it shows the service's texts.
inline constexpr std::string_view kChangeNotDone =
    "登录状态已失效，已为您重新登录；刚才的操作没有执行，请重新操作一次。";

class SessionRenewal {
  public:
    // Sends the login again (the account and the password digest the run holds) and returns what
    // came back; the new session cookie lands in the shared store.
    using LogIn = std::function<http::Response()>;
    // Told once, from the thread whose request met it, that the login again failed: the service's
    // text, or kNoAnswer. No login is tried after that.
    using Lost = std::function<void(const std::string& reason)>;

    SessionRenewal(LogIn logIn, Lost lost);

    // Sends the call with `send`, renewing the session when the reply asks for a login.
    http::Response Send(const Call& call, const std::function<http::Response(const Call&)>& send);

    // How many logins again were sent.
    int logins() const;

  private:
    enum class Outcome { Renewed, Failed };
    // One login for every request that met the lost session of `generation`.
    Outcome Renew(std::uint64_t generation);

    LogIn logIn_;
    Lost lost_;
    mutable std::mutex mutex_;
    std::uint64_t generation_ = 0;  // one more for each renewed session
    bool failed_ = false;
    int logins_ = 0;
};

// The renewal the request routine uses (null: none, a reply asking for a login is returned as it
// came). The application installs one after each login.
void InstallSessionRenewal(std::shared_ptr<SessionRenewal> renewal);
std::shared_ptr<SessionRenewal> InstalledSessionRenewal();

// The request routine's hook: `send` through the installed renewal, or alone.
http::Response SendRenewingSession(const Call& call, const std::function<http::Response(const Call&)>& send);

}  // namespace core::protocol
