/*
 * Puts a renewal step around each request: Send notes the current session generation, sends the
 * call, and hands a "log in first" reply to Renew with that generation. Renew decides under the
 * mutex whether a login is still needed, so the generation number is what lets concurrent requests
 * share one. The installed renewal is a process-wide pointer under its own mutex, and
 * SendRenewingSession goes through it when there is one.
 */
#include "core/protocol/session_renewal.h"

#include "core/ascii_text.h"
#include "core/gbk.h"
#include "core/protocol/replies.h"

namespace core::protocol {
namespace {

constexpr std::string_view kLoggedIn = "登录成功";

bool IsUtf8LoginFirst(std::string_view body) {
    return Trim(body) == kLoginFirst;
}

bool IsGbkLoginFirst(std::string_view body) {
    static const std::string gbk = Utf8ToGbk(kLoginFirst);
    return Trim(body) == gbk;
}

std::mutex installedMutex;
std::shared_ptr<SessionRenewal> installed;

}  // namespace

bool SaysLoginFirst(const http::Response& reply) {
    return reply.answered() && (IsGbkLoginFirst(reply.body) || IsUtf8LoginFirst(reply.body));
}

SessionRenewal::SessionRenewal(LogIn logIn, Lost lost) : logIn_(std::move(logIn)), lost_(std::move(lost)) {}

int SessionRenewal::logins() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

// Two requests that both read generation 0 both arrive here: the first logs in and makes it 1, the
// second finds 1 != 0 and returns Renewed without a login.
SessionRenewal::Outcome SessionRenewal::Renew(std::uint64_t generation) {
    std::string reason;
    {
        // Held through the login: a request that meets the lost session meanwhile waits for this
        // login and then finds the session renewed.
        std::lock_guard lock(mutex_);
        if (failed_) return Outcome::Failed;
        if (generation_ != generation) return Outcome::Renewed;
        ++logins_;
        const http::Response reply = logIn_();
        if (StartsWithPhrase(reply.body, kLoggedIn)) {
            ++generation_;
            return Outcome::Renewed;
        }
        failed_ = true;
        reason = ReadAnswer(reply.body);
    }
    // Called after the lock is released: the mutex is not recursive, so a callback that asked for
    // logins() would otherwise deadlock.
    if (lost_) lost_(reason);
    return Outcome::Failed;
}

http::Response SessionRenewal::Send(const Call& call,
                                    const std::function<http::Response(const Call&)>& send) {
    std::uint64_t generation = 0;
    {
        // Read before sending; read afterwards, it could already count another request's renewal
        // and cause a needless second login.
        std::lock_guard lock(mutex_);
        generation = generation_;
    }
    http::Response reply = send(call);
    if (!SaysLoginFirst(reply) || Renew(generation) == Outcome::Failed) return reply;
    // The second reply is returned unexamined, so one Send renews at most once.
    if (!call.changes) return send(call);
    // The change was not carried out, and is not sent again on the agent's behalf.
    reply.body = IsUtf8LoginFirst(reply.body) ? std::string(kChangeNotDone) : Utf8ToGbk(kChangeNotDone);
    return reply;
}

void InstallSessionRenewal(std::shared_ptr<SessionRenewal> renewal) {
    std::lock_guard lock(installedMutex);
    installed = std::move(renewal);
}

std::shared_ptr<SessionRenewal> InstalledSessionRenewal() {
    std::lock_guard lock(installedMutex);
    return installed;
}

http::Response SendRenewingSession(const Call& call, const std::function<http::Response(const Call&)>& send) {
    // This copy keeps the renewal alive through Send even if another is installed meanwhile.
    const std::shared_ptr<SessionRenewal> renewal = InstalledSessionRenewal();
    return renewal ? renewal->Send(call, send) : send(call);
}

}  // namespace core::protocol
