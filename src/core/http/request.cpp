// The request routine on libcurl. Each thread keeps one easy handle and resets it after every
// request; connections, DNS entries, TLS sessions and cookies live in the process-wide shares.
#include "core/http/request.h"

#include <array>
#include <string>
#include <vector>

#include "core/ascii_text.h"
#include "core/http/curl_handles.h"
#include "core/http/curl_share.h"
#include "core/http/header_text.h"

namespace core::http {
namespace {

constexpr std::size_t kMaxBodyBytes = 32u << 20;
// The raw header text must fit a 5000-byte buffer with its terminating zero; longer text is
// not returned and yields no cookies.
constexpr std::size_t kMaxHeaderText = 5000 - 1;
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kStallSeconds = 30;  // abort after this long below one byte per second
constexpr long kMaxRedirects = 50;  // a redirect loop ends instead of running forever

constexpr std::array<const char*, 8> kMethodNames = {"GET",     "POST",   "HEAD",  "PUT",
                                                     "OPTIONS", "DELETE", "TRACE", "CONNECT"};

// What the callbacks collect during one exchange.
struct Received {
    std::string body;
    bool bodyTooLarge = false;
    std::string headers;  // of the latest response only: redirects and 1xx replies start it anew
    bool headersTooLong = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& received = *static_cast<Received*>(user);
    const std::size_t bytes = size * count;
    if (received.body.size() + bytes > kMaxBodyBytes) {
        received.bodyTooLarge = true;
        return 0;  // aborts the transfer
    }
    received.body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& received = *static_cast<Received*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        received.headers.clear();
        received.headersTooLong = false;
    }
    if (received.headersTooLong || received.headers.size() + line.size() > kMaxHeaderText) {
        received.headersTooLong = true;
    } else {
        received.headers += line;
    }
    return line.size();
}

// The caller's header lines, names normalised when asked: the text the user agent is read from.
std::string GivenHeaderText(const RequestOptions& options) {
    return options.normaliseHeaderNames ? NormaliseHeaderNames(options.extraHeaders) : options.extraHeaders;
}

// The header text of the request, before libcurl's own lines (Host, User-Agent, cookies).
std::string RequestHeaderText(std::string text, std::string_view address, int method,
                              const RequestOptions& options) {
    if (options.completeHeaders) text = CompleteHeaders(std::move(text), method, address);
    if (options.cookiesIn && !options.cookiesIn->empty()) {
        text += options.cookiesIn->find("Cookie:") == std::string::npos ? "\r\nCookie: " : "\r\n";
        text += *options.cookiesIn;
    }
    return text;
}

// Whether a line starts with `prefix` ("Name:"), ignoring case.
bool HasHeaderLine(const std::vector<std::string_view>& lines, std::string_view prefix) {
    for (std::string_view line : lines) {
        if (FindNoCase(line.substr(0, prefix.size()), prefix) == 0) return true;
    }
    return false;
}

// The lines to send. libcurl adds Accept, Expect and (with a body) Content-Type of its own; an
// empty line of that name keeps them out when the header text has none, so only the text is sent.
bool BuildHeaderList(std::string_view text, bool sendsBody, detail::HeaderList& list) {
    std::vector<std::string_view> lines;
    for (std::string_view line : Split(text, "\r\n")) {
        if (!Trim(line).empty()) lines.push_back(line);
    }
    for (std::string_view blank : {"Accept:", "Expect:", "Content-Type:"}) {
        if (blank == "Content-Type:" && !sendsBody) continue;
        if (!HasHeaderLine(lines, blank)) lines.push_back(blank);
    }
    for (std::string_view line : lines) {
        if (!list.Append(line)) return false;
    }
    return true;
}

CURL* ThreadHandle() {
    thread_local detail::EasyHandle handle(curl_easy_init());
    return handle.get();
}

// Leaves the thread's handle without pointers into a finished request. The cookie file list is
// dropped first: libcurl 7.88's curl_easy_reset forgets it without freeing it.
struct ResetAfterUse {
    CURL* handle;
    ~ResetAfterUse() {
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, static_cast<char*>(nullptr));
        curl_easy_reset(handle);
    }
};

}  // namespace

Response Perform(std::string_view address, const RequestOptions& options) {
    Response response;
    const int method = options.method >= 0 && options.method < static_cast<int>(kMethodNames.size())
                           ? options.method
                           : static_cast<int>(Method::Get);
    const AddressParts parts = SplitAddress(address);
    if (parts.port < 1 || parts.port > 65535) {
        response.error = "invalid port in address";
        return response;
    }
    CURL* curl = ThreadHandle();
    if (curl == nullptr) {
        response.error = "curl_easy_init failed";
        return response;
    }
    const std::string givenHeaders = GivenHeaderText(options);
    // Read before the defaults are added: the Referer line holds the address, cookies their text.
    const std::string userAgent = detail::UserAgentOf(givenHeaders);
    const std::string headerText = RequestHeaderText(givenHeaders, address, method, options);
    const bool sendsBody =
        method != static_cast<int>(Method::Get) && method != static_cast<int>(Method::Head);
    detail::HeaderList headerList;
    if (!BuildHeaderList(headerText, sendsBody, headerList)) {
        response.error = "out of memory";
        return response;
    }
    const std::string url =
        (parts.secure ? "https://" : "http://") + parts.host + ":" + std::to_string(parts.port) + parts.path;
    const std::string& body = options.byteBody.empty() ? options.textBody : options.byteBody;

    Received received;
    std::array<char, CURL_ERROR_SIZE> errorText{};
    const ResetAfterUse reset{curl};  // before the buffers above go
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText.data());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    // An empty proxy text also keeps libcurl from taking one from the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, options.proxy.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.noRedirect ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (options.sendOnce) curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    if (options.cookiesIn) {
        curl_easy_setopt(curl, CURLOPT_SHARE, detail::PlainShare().get());
    } else {
        curl_easy_setopt(curl, CURLOPT_SHARE, detail::CookieShare().get());
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // turns the cookie engine on
    }
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
    if (method == static_cast<int>(Method::Head)) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (sendsBody) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        if (method != static_cast<int>(Method::Post)) {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, kMethodNames[static_cast<std::size_t>(method)]);
        }
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (result != CURLE_OK) {
        response.error = received.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED ? "reply body over 32 MiB"
                         : errorText[0] != '\0'                                     ? errorText.data()
                                                : curl_easy_strerror(result);
        return response;
    }

    const std::string rawHeaders = received.headersTooLong ? std::string() : std::move(received.headers);
    if (options.headersOut) *options.headersOut = rawHeaders;
    if (options.cookiesOut) {
        std::string cookies = ExtractSetCookies(rawHeaders);
        if (options.cookiesIn && options.mergeCookies) cookies = MergeCookies(*options.cookiesIn, cookies);
        *options.cookiesOut = std::move(cookies);
    }
    response.body = std::move(received.body);
    return response;
}

std::string Request(std::string_view address, const RequestOptions& options) {
    return Perform(address, options).body;
}

}  // namespace core::http
