#pragma once
// The local service started with a demo agent logged in: the session cookie is then in the
// process-wide store, so every request of the test is the agent's.
#include <optional>
#include <string>

#include "core/http/request.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
#include "testing/local_service.h"

namespace testing_support {

// Who logs in; none: the service's first demo agent.
struct Agent {
    const char* account = nullptr;
    const char* password = nullptr;
};

// Logs the process in as `agent` of a running service (a fresh cookie store: an earlier agent's
// session goes): the agent name the login reply gives, or nothing when the service refused.
inline std::optional<std::string> LogIn(const LocalService& service, const Agent& agent = {}) {
    const std::string account = agent.account ? agent.account : service.account().toStdString();
    const std::string password = agent.password ? agent.password : service.password().toStdString();
    core::http::ClearCookieStore();
    const std::string reply = core::protocol::Send(core::protocol::Login(service.base(), account, password));
    if (!core::protocol::StartsWithPhrase(reply, "登录成功")) return std::nullopt;
    return core::protocol::AfterPhrase(reply, "登录成功");
}

// The same after starting the service; nothing when it did not start.
inline std::optional<std::string> StartAndLogIn(LocalService& service) {
    if (!service.Start()) return std::nullopt;
    return LogIn(service);
}

}  // namespace testing_support
