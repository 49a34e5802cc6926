#pragma once
// Where a redirect may lead: never from https down to plain http, where the session cookie and the
// request body would travel readable by anyone on the way.
#include <string_view>

namespace core::http::detail {

// The schemes a redirect may name, in libcurl's CURLOPT_REDIR_PROTOCOLS_STR form.
constexpr const char* RedirectProtocols(bool secureRequest) {
    return secureRequest ? "https" : "http,https";
}

}  // namespace core::http::detail
