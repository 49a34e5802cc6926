/*
 * Checks an agent's login under a key of the login guard, reports each outcome back to that guard,
 * and for an account that is not frozen opens a session whose token goes out in a cookie.
 */
#include "localservice/endpoints.h"
#include "localservice/store.h"

namespace localservice {

namespace {
Reply Login(Context& context, const Incoming& in) {
    const std::string name = in.Param("username");
    const auto account = FindAccountForLogin(context.db, name);
    const std::string key = account ? LoginGuard::AccountKey(account->id) : LoginGuard::NameKey(name);
    // Asked before the password check, so even the right password is turned away during a refusal.
    if (const auto refusal = context.logins.Refusal(key)) return Text(*refusal);
    if (!account || !PasswordMatches(context.db, account->id, in.Param("password"))) {
        context.logins.Failed(key);
        return Text("账号或密码错误，请重新输入");
    }
    context.logins.Succeeded(key);
    // Only someone who gave the right password learns that the account is frozen.
    if (account->frozen) return Text("账号已冻结，请联系客服");
    // A new session on every login, so a session id known before the login is worth nothing.
    const std::string token = context.sessions.Create(account->id);
    Reply reply = Text("登录成功" + account->account);
    reply.headers.emplace_back("Set-Cookie",
                               context.sessions.CookieName() + "=" + token + "; path=/; HttpOnly");
    return reply;
}
}  // namespace

void AddLoginPages(Router& router) {
    router.Post(std::string(kAgentPages) + "login.asp", Access::Public, Login);
}

}  // namespace localservice
