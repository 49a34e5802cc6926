#include "localservice/endpoints.h"
#include "localservice/store.h"

namespace localservice {

namespace {
Reply Login(Context& context, const Incoming& in) {
    const auto account = FindAccountForLogin(context.db, in.Param("username"));
    if (!account || !PasswordMatches(context.db, account->id, in.Param("password"))) {
        return Text("账号或密码错误，请重新输入");
    }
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
