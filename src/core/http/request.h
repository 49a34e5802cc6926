#pragma once
// The one HTTP routine of the program, on libcurl. Blocking; safe to call from any thread.
// Every request of the process shares one cookie store (session cookies included), DNS cache,
// TLS sessions and connections. HTTP/1.1 only; certificates are always verified. A request fails
// when connecting takes over 10 s, when less than one byte per second arrives for 30 s, and when
// the reply body exceeds 32 MiB. Any HTTP status counts as a reply: error pages come back as bodies.
// Redirects follow RequestOptions::redirects (redirect_policy.h); one that is not followed is no reply.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/http/redirect_policy.h"

namespace core::http {

enum class Method : int {
    Get = 0,
    Post = 1,
    Head = 2,
    Put = 3,
    Options = 4,
    Delete = 5,
    Trace = 6,
    Connect = 7
};

// How a request is made, with the defaults. The address is the first argument of Request.
struct RequestOptions {
    Method method = Method::Get;             // a value outside the enumeration is sent as GET
    std::string textBody{};                  // sent unchanged, except with GET and HEAD
    std::optional<std::string> cookiesIn{};  // given: the shared store is bypassed
    std::string* cookiesOut = nullptr;       // cookies the reply set, "a=1; b=2"
    std::string extraHeaders{};              // header lines separated by CR LF
    std::string* headersOut = nullptr;       // raw head of the final response, CR LF lines;
                                             // empty when over 4999 bytes (no cookies then)
    bool noRedirect = false;                 // true: a redirect is the reply (status, head, body)
    std::string byteBody{};                  // when not empty, sent instead of textBody
    std::string proxy{};                     // empty = direct connection
    bool mergeCookies = true;
    bool completeHeaders = true;
    bool normaliseHeaderNames = true;
    // A request that must reach the service at most once (it orders or charges) goes out on a new
    // connection: on a kept-alive one that turns out dead, libcurl would send it a second time.
    bool sendOnce = false;
    // Otherwise the redirects followed: a request that sends a body (a POST) never follows one,
    // whatever this says. A redirect not followed ends the request with Response::redirect set.
    RedirectPolicy redirects = RedirectPolicy::SameOrigin(kReadRedirectHops);
};

// The longest one request may take from its start to the last byte of the reply, however steadily
// the reply trickles in (the stall limit only ends a reply that stops).
inline constexpr std::chrono::seconds kWholeRequestLimit{60};
// Tests: a shorter limit for every later request of the process; zero puts kWholeRequestLimit back.
void SetWholeRequestLimitForTesting(std::chrono::milliseconds limit);

// What happened, kept apart: the transport error (empty when the exchange completed) and the
// HTTP status (0 when no response arrived; kept with an error that came after the status line,
// such as a body over the limit).
struct Response {
    std::string body;
    long status = 0;
    std::string error;
    // A redirect that was not followed: where it pointed (error is set, status is the 3xx, body
    // empty). A request that changes something may then have been acted on by the service.
    std::string redirect{};
    bool ok() const { return error.empty(); }
    bool redirected() const { return !redirect.empty(); }
    // Something came back to read: the exchange completed with a body (an error page is one, with
    // its status). A failed exchange and an empty body are no answer.
    bool answered() const { return ok() && !body.empty(); }
};

// The reply body bytes; empty on failure, in which case no output option is touched.
std::string Request(std::string_view address, const RequestOptions& options = {});

// The same exchange, with status and transport error. On failure body is empty.
Response Perform(std::string_view address, const RequestOptions& options = {});

// Pieces of the request routine, public for tests and for the protocol layer.
struct AddressParts {
    bool secure = false;
    std::string host;  // for the connection: no port
    int port = 80;
    std::string path;  // from the first "/" after the host, query included; "/" when none
};
AddressParts SplitAddress(std::string_view address);
std::string NormaliseHeaderNames(std::string_view headerText);
std::string CompleteHeaders(std::string headerText, Method method, std::string_view address);
std::string ExtractSetCookies(std::string_view rawHeaders);
std::string MergeCookies(std::string_view sent, std::string_view received);

// Drops every cookie of the shared store (tests that need a logged-out process).
void ClearCookieStore();

}  // namespace core::http
