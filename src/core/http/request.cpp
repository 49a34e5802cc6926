// The request routine on libcurl. Each thread keeps one easy handle for all its requests;
// connections, DNS entries, TLS sessions and cookies live in the process-wide shares.
#include "core/http/request.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ascii_text.h"
#include "core/http/curl_handles.h"
#include "core/http/curl_share.h"
#include "core/http/header_text.h"
#include "core/http/redirect_policy.h"
#include "core/reuse_pool.h"

namespace core::http {
namespace {

constexpr std::size_t kMaxBodyBytes = 32u << 20;
// The raw header text must fit a 5000-byte buffer with its terminating zero; longer text is
// not returned and yields no cookies.
constexpr std::size_t kMaxHeaderText = 5000 - 1;
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kStallSeconds = 30;  // abort after this long below one byte per second

std::atomic<long> g_testLimitMs{0};

long WholeRequestLimitMs() {
    const long forTesting = g_testLimitMs.load(std::memory_order_relaxed);
    return forTesting > 0 ? forTesting
                          : static_cast<long>(std::chrono::milliseconds(kWholeRequestLimit).count());
}

constexpr std::array<const char*, 8> kMethodNames = {"GET",     "POST",   "HEAD",  "PUT",
                                                     "OPTIONS", "DELETE", "TRACE", "CONNECT"};

// Every method but GET and HEAD sends the body, empty or not.
bool SendsBody(Method method) {
    return method != Method::Get && method != Method::Head;
}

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
std::string RequestHeaderText(std::string text, std::string_view address, Method method,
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

// The inputs the header lines and the agent of a request are made from: equal inputs, equal lines.
struct HeaderInputs {
    std::string address;
    std::optional<Method> method;  // none before the first request
    std::string extraHeaders;
    std::optional<std::string> cookiesIn;
    bool completeHeaders = true;
    bool normaliseHeaderNames = true;

    bool Same(std::string_view otherAddress, Method otherMethod, const RequestOptions& options) const {
        return method == otherMethod && completeHeaders == options.completeHeaders &&
               normaliseHeaderNames == options.normaliseHeaderNames && address == otherAddress &&
               extraHeaders == options.extraHeaders && cookiesIn == options.cookiesIn;
    }
};

// An easy handle and what it holds between requests, lent to one request at a time. The options
// that never change are set once; the others only when a request needs another value than the one
// before it, and the URL and the header list are kept for the next request to the same address
// with the same lines. Nothing in the handle points into a finished request: what it points to
// lives here.
class ReusedHandle {
  public:
    using Pool = ReusePool<ReusedHandle>;

    // A handle of its own for the caller; it holds null when libcurl could not be loaded or could
    // not make a handle.
    static Pool::Lease Take() {
        static Pool& pool = *new Pool;  // never destroyed: see ReusePool
        return pool.Take([]() -> std::unique_ptr<ReusedHandle> {
            if (detail::CookieShare() == nullptr) return nullptr;  // libcurl loaded and initialised first
            std::unique_ptr<ReusedHandle> handle(new ReusedHandle);
            return handle->handle_ ? std::move(handle) : nullptr;
        });
    }

    // The response to one request, its redirects followed as the options allow; error set when it
    // could not be sent or ended at a redirect that is not followed.
    Response Perform(std::string_view address, Method method, const RequestOptions& options);

  private:
    ReusedHandle();
    void SetAddress(std::string_view address);
    bool SetHeaders(std::string_view address, Method method, const RequestOptions& options);
    void SetShare(bool cookieStore);
    void SetMethod(Method method, const std::string& body);
    // One exchange with `url`, its header lines made for `address` (a hop keeps the first Referer);
    // `location` gets where a redirect reply points (empty for any other reply).
    Response Exchange(std::string_view url, std::string_view address, Method method,
                      const RequestOptions& options, long limitMs, std::string& location);
    void WriteOutputs(const RequestOptions& options) const;

    template <typename Value>
    void Set(CURLoption option, Value value) {
        curl_.easy_setopt(handle_.get(), option, value);
    }

    std::array<char, CURL_ERROR_SIZE> errorText_{};
    Received received_;

    std::string address_;  // the last address and what was made of it
    std::string url_;
    bool validPort_ = false;
    HeaderInputs headerInputs_;
    std::string userAgent_;
    detail::HeaderList headerList_;
    const detail::Share* share_ = nullptr;
    std::optional<std::string> proxy_;
    long freshConnect_ = 0;
    long wholeRequestLimitMs_ = 0;
    std::optional<Method> method_;  // the method whose options are set

    const detail::CurlLibrary& curl_;
    detail::EasyHandle handle_;  // last, so it is cleaned up before what it points to
};

ReusedHandle::ReusedHandle() : curl_(*detail::Curl()) {
    handle_.reset(curl_.easy_init());
    if (!handle_) return;
    Set(CURLOPT_ERRORBUFFER, errorText_.data());
    Set(CURLOPT_PATH_AS_IS, 1L);
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    // Redirects are followed here, hop by hop, each checked against the policy (redirect_policy.h).
    Set(CURLOPT_FOLLOWLOCATION, 0L);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, &received_);
    Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    Set(CURLOPT_HEADERDATA, &received_);
}

void ReusedHandle::SetAddress(std::string_view address) {
    if (!url_.empty() && address == address_) return;
    const AddressParts parts = SplitAddress(address);
    address_ = address;
    validPort_ = parts.port >= 1 && parts.port <= 65535;
    url_ =
        (parts.secure ? "https://" : "http://") + parts.host + ":" + std::to_string(parts.port) + parts.path;
    Set(CURLOPT_URL, url_.c_str());
}

bool ReusedHandle::SetHeaders(std::string_view address, Method method, const RequestOptions& options) {
    if (headerList_.get() != nullptr && headerInputs_.Same(address, method, options)) return true;
    const std::string givenHeaders = GivenHeaderText(options);
    // Read before the defaults are added: the Referer line holds the address, cookies their text.
    std::string userAgent = detail::UserAgentOf(givenHeaders);
    const std::string headerText = RequestHeaderText(givenHeaders, address, method, options);
    detail::HeaderList list;
    const bool built = BuildHeaderList(headerText, SendsBody(method), list);
    headerList_ = std::move(list);
    Set(CURLOPT_HTTPHEADER, headerList_.get());
    if (!built) {
        headerList_ = {};
        Set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
        return false;
    }
    headerInputs_ = {std::string(address),    method,
                     options.extraHeaders,    options.cookiesIn,
                     options.completeHeaders, options.normaliseHeaderNames};
    if (userAgent != userAgent_) {
        userAgent_ = std::move(userAgent);
        Set(CURLOPT_USERAGENT, userAgent_.c_str());
    }
    return true;
}

void ReusedHandle::SetShare(bool cookieStore) {
    const detail::Share& share = *(cookieStore ? detail::CookieShare() : detail::PlainShare());
    if (share_ == &share) return;
    if (share_ != nullptr && !cookieStore) {
        // Turns the cookie engine off while the store is still attached: the store keeps its
        // cookies and the handle keeps none of its own.
        Set(CURLOPT_COOKIEFILE, static_cast<char*>(nullptr));
    }
    Set(CURLOPT_SHARE, share.get());
    if (cookieStore) Set(CURLOPT_COOKIEFILE, "");  // turns the cookie engine on
    share_ = &share;
}

void ReusedHandle::SetMethod(Method method, const std::string& body) {
    if (method != method_) {
        // Back to a plain GET (which also ends a HEAD), then what the method needs on top of it.
        Set(CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
        Set(CURLOPT_HTTPGET, 1L);
        if (method == Method::Head) Set(CURLOPT_NOBODY, 1L);
        method_ = method;
    }
    if (SendsBody(method)) {
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Set(CURLOPT_POSTFIELDS, body.data());
        if (method != Method::Post) {
            Set(CURLOPT_CUSTOMREQUEST, kMethodNames[static_cast<std::size_t>(method)]);
        }
    }
}

// The body pointer is the one option that points into the caller's request: it is replaced by an
// empty text when the request ends, however it ends.
struct DropBody {
    const detail::CurlLibrary& curl;
    CURL* handle;
    bool sendsBody;
    ~DropBody() {
        if (!sendsBody) return;
        curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl.easy_setopt(handle, CURLOPT_POSTFIELDS, "");
    }
};

Response ReusedHandle::Perform(std::string_view address, Method method, const RequestOptions& options) {
    using Clock = std::chrono::steady_clock;
    const long limitMs = WholeRequestLimitMs();
    const Clock::time_point start = Clock::now();
    // A request with a body never follows: libcurl would send the body again to wherever it points.
    const int maxHops = options.noRedirect || SendsBody(method) ? 0 : std::max(0, options.redirects.maxHops);
    std::string current(address);
    for (int hop = 0;; ++hop) {
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        std::string location;
        Response response = Exchange(current, address, method, options,
                                     std::max(1L, limitMs - static_cast<long>(spent)), location);
        if (location.empty() || options.noRedirect) {
            if (response.ok()) WriteOutputs(options);
            return response;
        }
        if (hop < maxHops && SameOrigin(address, location)) {
            current = std::move(location);
            continue;
        }
        // Not followed: the redirect is the outcome, and its body is nobody's reply.
        response.body.clear();
        response.error =
            (maxHops > 0 && hop >= maxHops ? "too many redirects: " : "redirect not followed: ") + location;
        response.redirect = std::move(location);
        return response;
    }
}

Response ReusedHandle::Exchange(std::string_view url, std::string_view address, Method method,
                                const RequestOptions& options, long limitMs, std::string& location) {
    Response response;
    SetAddress(url);
    if (!validPort_) {
        response.error = "invalid port in address";
        return response;
    }
    if (!SetHeaders(address, method, options)) {
        response.error = "out of memory";
        return response;
    }
    SetShare(!options.cookiesIn);
    if (!proxy_ || *proxy_ != options.proxy) {
        proxy_ = options.proxy;
        // An empty proxy text also keeps libcurl from taking one from the environment.
        Set(CURLOPT_PROXY, proxy_->c_str());
    }
    if (limitMs != wholeRequestLimitMs_) {
        wholeRequestLimitMs_ = limitMs;
        Set(CURLOPT_TIMEOUT_MS, limitMs);
    }
    const long freshConnect = options.sendOnce ? 1L : 0L;
    if (freshConnect != freshConnect_) {
        freshConnect_ = freshConnect;
        Set(CURLOPT_FRESH_CONNECT, freshConnect);
    }
    const std::string& body = options.byteBody.empty() ? options.textBody : options.byteBody;
    const DropBody dropBody{curl_, handle_.get(), SendsBody(method)};
    SetMethod(method, body);

    received_.body.clear();
    received_.bodyTooLarge = false;
    received_.headers.clear();
    received_.headersTooLong = false;
    errorText_[0] = '\0';
    const CURLcode result = curl_.easy_perform(handle_.get());
    curl_.easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &response.status);
    if (result != CURLE_OK) {
        response.error = received_.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED
                             ? "reply body over 32 MiB"
                         : errorText_[0] != '\0' ? errorText_.data()
                                                 : curl_.easy_strerror(result);
        return response;
    }
    if (response.status >= 300 && response.status < 400) {
        char* redirectUrl = nullptr;
        curl_.easy_getinfo(handle_.get(), CURLINFO_REDIRECT_URL, &redirectUrl);
        if (redirectUrl != nullptr) location = redirectUrl;
    }

    response.body = std::move(received_.body);
    return response;
}

// The head of the last exchange into the caller's output options: done only for a request that
// succeeded, whose last exchange is its reply.
void ReusedHandle::WriteOutputs(const RequestOptions& options) const {
    if (options.headersOut)
        *options.headersOut = received_.headersTooLong ? std::string() : received_.headers;
    if (options.cookiesOut) {
        std::string cookies = received_.headersTooLong ? std::string() : ExtractSetCookies(received_.headers);
        if (options.cookiesIn && options.mergeCookies) cookies = MergeCookies(*options.cookiesIn, cookies);
        *options.cookiesOut = std::move(cookies);
    }
}

}  // namespace

Response Perform(std::string_view address, const RequestOptions& options) {
    const auto index = static_cast<int>(options.method);
    const Method method =
        index >= 0 && index < static_cast<int>(kMethodNames.size()) ? options.method : Method::Get;
    const ReusedHandle::Pool::Lease handle = ReusedHandle::Take();
    if (handle.get() == nullptr) {
        Response response;
        response.error = detail::Curl() == nullptr          ? "libcurl could not be loaded"
                         : detail::CookieShare() == nullptr ? "libcurl could not be initialised"
                                                            : "curl_easy_init failed";
        return response;
    }
    return handle->Perform(address, method, options);
}

void SetWholeRequestLimitForTesting(std::chrono::milliseconds limit) {
    g_testLimitMs.store(static_cast<long>(limit.count()), std::memory_order_relaxed);
}

std::string Request(std::string_view address, const RequestOptions& options) {
    return Perform(address, options).body;
}

}  // namespace core::http
