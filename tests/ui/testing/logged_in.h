#pragma once
// The local service started with the demo agent logged in: the session cookie is then in the
// process-wide store, so every request of the test is the agent's.
#include <optional>
#include <string>

#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
#include "testing/local_service.h"

namespace testing_support {

// Logs the process in as the first demo agent of a running service: the agent name the login
// reply gives, or nothing when the service refused.
inline std::optional<std::string> LogIn(const LocalService& service) {
    const std::string reply = core::protocol::Send(core::protocol::Login(
        service.base(), service.account().toStdString(), service.password().toStdString()));
    if (!core::protocol::StartsWithPhrase(reply, "登录成功")) return std::nullopt;
    return core::protocol::AfterPhrase(reply, "登录成功");
}

// The same after starting the service; nothing when it did not start.
inline std::optional<std::string> StartAndLogIn(LocalService& service) {
    if (!service.Start()) return std::nullopt;
    return LogIn(service);
}

}  // namespace testing_support
