#pragma once
// Pages of the service: each is a function from a decoded request to a reply text. The router does
// the rest: fault switches, form decoding, the session check, GBK encoding, never an exception out.
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localservice/context.h"
#include "localservice/wire.h"

namespace localservice {

// A loopback address, IPv4, IPv6 or IPv4 written as IPv6.
bool IsLoopback(std::string_view address);
// A connection from `remote` to `local` that never left the machine.
bool FromSameMachine(std::string_view remote, std::string_view local);

// The answer of a page that needs a session, when there is none.
inline constexpr std::string_view kLoginFirst = "请先登录";
// The answer to values the page cannot use.
inline constexpr std::string_view kBadParameters = "参数错误";

struct Incoming {
    const httplib::Request& http;
    FormParams params;  // body items first, then query items
    std::optional<Session> session;

    std::string Param(std::string_view key) const { return FindParam(params, key).value_or(std::string()); }
    bool Has(std::string_view key) const { return FindParam(params, key).has_value(); }
    std::int64_t AccountId() const { return session ? session->accountId : 0; }
    // "http://host:port/" as the client reached us, for addresses written into replies.
    std::string SiteAddress() const;
    // Whether the request comes from the machine the service runs on: over loopback, or to one of
    // the machine's own addresses from that address.
    bool FromThisMachine() const { return FromSameMachine(http.remote_addr, http.local_addr); }
};

enum class Encoding { Gbk, Utf8, Bytes };

struct Reply {
    std::string body;  // UTF-8 text, or the bytes themselves for Encoding::Bytes
    Encoding encoding = Encoding::Gbk;
    std::string contentType = "text/html";
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
};

Reply Text(std::string_view utf8);                                  // a plain answer in GBK
Reply Utf8Text(std::string_view utf8);                              // a plain answer in UTF-8
Reply HtmlPage(std::string_view title, std::string_view bodyHtml);  // a GBK page for a browser
Reply Bytes(std::string bytes, std::string contentType);
Reply NotFound();

// AgentUtf8: an agent page that answers in UTF-8, its "log in first" answer too.
enum class Access { Public, Agent, AgentUtf8 };
using Handler = std::function<Reply(Context&, const Incoming&)>;

class Router {
  public:
    Router(httplib::Server& server, Context& context);

    // `path` is literal; GetMatching takes a regular expression whose groups reach http.matches.
    void Get(std::string_view path, Access access, Handler handler);
    void Post(std::string_view path, Access access, Handler handler);
    void GetOrPost(std::string_view path, Access access, Handler handler);
    void GetMatching(const std::string& pattern, Access access, Handler handler);

    Context& context() { return context_; }

  private:
    httplib::Server::Handler Wrap(Access access, Handler handler);

    httplib::Server& server_;
    Context& context_;
};

}  // namespace localservice
