#pragma once
// Which redirects a request follows. A redirect is followed only by a request without a body, only
// a few hops, and only to the same scheme, host and port as the address asked for: a POST
// re-sent to wherever the reply points would carry the account, its password digest or an order
// there (libcurl re-sends the body on 307 and 308), and a redirect loop would send it again and
// again; a hop to another host or down from https to http would hand the session cookie and the
// request to whoever answers there.
#include <string_view>

namespace core::http {

struct RedirectPolicy {
    int maxHops = 0;  // 0: no redirect is followed

    static constexpr RedirectPolicy Never() { return {0}; }
    static constexpr RedirectPolicy SameOrigin(int hops) { return {hops}; }
};

// The hops a read (a GET) follows.
inline constexpr int kReadRedirectHops = 3;

// Whether a redirect from `from` (the address asked for) to `to` (an absolute address, as libcurl
// resolves the Location) stays on the same scheme, host and port. Anything unusual in `to` (another
// scheme, user information, no host) is refused.
bool SameOrigin(std::string_view from, std::string_view to);

}  // namespace core::http
