#pragma once
// The one HTTP routine of the program, on libcurl. Blocking; safe to call from any thread.
// Every request of the process shares one cookie store (session cookies included), DNS cache,
// TLS sessions and connections.
#include <optional>
#include <string>
#include <string_view>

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

// Options 2-13 of the request routine, with their defaults. Option 1, the address, is the
// first argument of Request.
struct RequestOptions {
    int method = 0;                          // 2: 0-7 as Method; any other value is GET
    std::string textBody{};                  // 3: sent unchanged for every method but GET
    std::optional<std::string> cookiesIn{};  // 4: given: the shared store is bypassed
    std::string* cookiesOut = nullptr;       // 5: cookies the reply set, "a=1; b=2"
    std::string extraHeaders{};              // 6: header lines separated by CR LF
    std::string* headersOut = nullptr;       // 7: raw reply headers of the final response
    bool noRedirect = false;                 // 8
    std::string byteBody{};                  // 9: when not empty, sent instead of textBody
    std::string proxy{};                     // 10: empty = direct connection
    bool mergeCookies = true;                // 11
    bool completeHeaders = true;             // 12
    bool normaliseHeaderNames = true;        // 13
};

// What happened, kept apart: the transport error (empty when the exchange completed) and the
// HTTP status (0 when no response arrived).
struct Response {
    std::string body;
    long status = 0;
    std::string error;
    bool ok() const { return error.empty(); }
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
std::string CompleteHeaders(std::string headerText, int method, std::string_view address);
std::string ExtractSetCookies(std::string_view rawHeaders);
std::string MergeCookies(std::string_view sent, std::string_view received);

// Drops every cookie of the shared store (tests that need a logged-out process).
void ClearCookieStore();

}  // namespace core::http
