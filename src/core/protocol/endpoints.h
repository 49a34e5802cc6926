#pragma once
// The endpoints several subsystems call: the login, a user's avatar and the download page. Each
// subsystem's own endpoints are in its header (finance_endpoints.h, mainwindow_endpoints.h,
// messaging_endpoints.h, payment_endpoints.h, promotion_endpoints.h), so that a new endpoint
// recompiles only its subsystem and its tests. One function per endpoint builds its request under
// the base address (a text ending in "/"). Texts in are UTF-8; they travel as GBK. Windows call
// these and then Send() (call.h); no window builds a path or a body itself.
#include <string>
#include <string_view>

#include "core/protocol/call.h"
#include "version.h"

namespace core::protocol {

// The client version the service is told about. It is the program's own: the service compares it
// with the oldest release it still accepts, so a new release must announce its own number.
inline constexpr std::string_view kClientVersion = lnldl::kVersion;

// Login and session
Call Login(std::string_view base, std::string_view account, std::string_view password);  // T
// The same with the password's digest (Md5Hex), all a run keeps of the password after the login.
Call LoginWithDigest(std::string_view base, std::string_view account, std::string_view passwordDigest);  // T

// The avatar of a user (my information, the chat).
Call Avatar(std::string_view base, std::string_view key);  // I

// Addresses that are shown or opened, not requested: the download page of a notice.
std::string DownloadPageAddress(std::string_view base);

}  // namespace core::protocol
