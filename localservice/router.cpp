#include "localservice/router.h"

#include <cctype>
#include <exception>
#include <iostream>

#include "core/gbk.h"

namespace localservice {

namespace {
// A form body is at most this long: a chat message of a few hundred KiB, every byte written as
// three, still fits.
constexpr std::size_t kFormMaxBytes = 4u * 1024 * 1024;

// httplib reads route patterns as regular expressions, so "/a.b" has to become "/a\.b", or its dot
// would match any character.
std::string EscapeRegex(std::string_view literal) {
    std::string out;
    for (const char c : literal) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// A POST with no Content-Type counts as a form too; multipart bodies are left out because httplib
// parses those itself.
bool IsFormBody(const httplib::Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    return request.method == "POST" && type.find("multipart/") == std::string::npos;
}

// Only host names and addresses: the Host header is written back into links.
bool IsPlainHost(std::string_view host) {
    if (host.empty() || host.size() > 255) return false;
    for (const char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string_view(".-:[]").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool IsLoopback(std::string_view address) {
    return address == "::1" || address.starts_with("127.") || address.starts_with("::ffff:127.");
}

// The empty check keeps two unknown addresses from passing as equal.
bool FromSameMachine(std::string_view remote, std::string_view local) {
    return IsLoopback(remote) || (!remote.empty() && remote == local);
}

std::string Incoming::SiteAddress() const {
    const std::string host = http.get_header_value("Host");
    // A Host that is empty, too long or holds another character, such as a slash, gives way to the
    // address and port the connection came in on.
    if (IsPlainHost(host)) return "http://" + host + "/";
    return "http://" + http.local_addr + ":" + std::to_string(http.local_port) + "/";
}

Reply Text(std::string_view utf8) {
    Reply reply;
    reply.body = utf8;
    return reply;
}

Reply Utf8Text(std::string_view utf8) {
    Reply reply = Text(utf8);
    reply.encoding = Encoding::Utf8;
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// Title and body go in as they are, so both must already be HTML. The charset named here has to
// match the default Gbk encoding of Reply.
Reply HtmlPage(std::string_view title, std::string_view bodyHtml) {
    Reply reply;
    reply.body =
        "<!DOCTYPE html>\n<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"
        "<title>" +
        std::string(title) +
        "</title>"
        "<style>body{font-family:sans-serif;max-width:40em;margin:2em auto;line-height:1.6}"
        "table{border-collapse:collapse}td,th{border:1px solid #999;padding:4px 10px}</style>"
        "</head><body>\n" +
        std::string(bodyHtml) + "\n</body></html>\n";
    reply.contentType = "text/html; charset=gbk";
    return reply;
}

Reply Bytes(std::string bytes, std::string contentType) {
    Reply reply;
    reply.body = std::move(bytes);
    reply.encoding = Encoding::Bytes;
    reply.contentType = std::move(contentType);
    return reply;
}

Reply NotFound() {
    Reply reply = HtmlPage("404 - 找不到文件或目录。", "<h2>404 - 找不到文件或目录。</h2>");
    reply.status = 404;
    return reply;
}

Router::Router(httplib::Server& server, Context& context) : server_(server), context_(context) {}

void Router::Get(std::string_view path, Access access, Handler handler) {
    server_.Get(EscapeRegex(path), Wrap(access, std::move(handler)));
}

void Router::Post(std::string_view path, Access access, Handler handler) {
    server_.Post(EscapeRegex(path), Wrap(access, std::move(handler)));
}

void Router::GetOrPost(std::string_view path, Access access, Handler handler) {
    Get(path, access, handler);
    Post(path, access, std::move(handler));
}

void Router::GetMatching(const std::string& pattern, Access access, Handler handler) {
    server_.Get(pattern, Wrap(access, std::move(handler)));
}

namespace {
// A fault set for one page of a list: the request asks for that page.
bool AsksForPage(const httplib::Request& request, int page) {
    FormParams params;
    if (IsFormBody(request) && request.body.size() <= kFormMaxBytes) AppendForm(request.body, params);
    if (const std::size_t q = request.target.find('?'); q != std::string::npos)
        AppendForm(std::string_view(request.target).substr(q + 1), params);
    return FindParam(params, "page") == std::to_string(page);
}

// What a request brought, for the tests' look at it: the body as it arrived, or, for a multipart
// form (whose body the server takes apart), one line per part in the order of their names:
// name=value, or name=file "file name" of N bytes.
std::string ArrivedBody(const httplib::Request& request) {
    if (request.files.empty()) return request.body;
    std::string parts;
    for (const auto& [name, part] : request.files) {
        parts += name + "=";
        parts += part.filename.empty()
                     ? part.content
                     : "file \"" + part.filename + "\" of " + std::to_string(part.content.size()) + " bytes";
        parts += "\n";
    }
    return parts;
}

void Serve(Context& context, const httplib::Request& request, httplib::Response& response, Access access,
           const Handler& handler) {
    context.requests.Count(FaultKey(request.path), ArrivedBody(request));
    auto fault = context.faults.For(request.path);
    if (fault && fault->page > 0 && !AsksForPage(request, fault->page)) fault.reset();
    if (fault && ApplyBeforeReply(*fault, request)) return;

    if (IsFormBody(request) && request.body.size() > kFormMaxBytes) {
        response.status = 413;
        response.set_content(
            core::Utf8ToGbk("提交的内容过大，最多" + std::to_string(kFormMaxBytes >> 20) + "MB"),
            "text/html; charset=gbk");
        return;
    }
    Incoming incoming{request, FormParams{}, std::nullopt};
    if (IsFormBody(request)) AppendForm(request.body, incoming.params);
    if (const std::size_t q = request.target.find('?'); q != std::string::npos) {
        AppendForm(std::string_view(request.target).substr(q + 1), incoming.params);
    }
    incoming.session = context.sessions.FromCookieHeader(request.get_header_value("Cookie"));

    Reply reply;
    if (access != Access::Public && !incoming.session) {
        reply = access == Access::AgentUtf8 ? Utf8Text(kLoginFirst) : Text(kLoginFirst);
    } else {
        try {
            std::lock_guard lock(context.dbMutex);
            reply = handler(context, incoming);
        } catch (const std::exception& e) {
            std::cerr << "localservice: " << request.path << ": " << e.what() << std::endl;
            reply = Text("服务器繁忙，请稍后再试");
        }
    }

    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    std::string body = reply.encoding == Encoding::Gbk ? core::Utf8ToGbk(reply.body) : std::move(reply.body);
    if (reply.encoding == Encoding::Gbk && reply.contentType == "text/html")
        reply.contentType += "; charset=gbk";
    ApplyToReply(fault.value_or(Fault{}), std::move(body), reply.contentType, response);
}
}  // namespace

httplib::Server::Handler Router::Wrap(Access access, Handler handler) {
    // The closure owns its handler but only refers to the context, which must therefore outlive
    // the server's routes.
    return [&context = context_, access, handler = std::move(handler)](const httplib::Request& request,
                                                                       httplib::Response& response) {
        Serve(context, request, response, access, handler);
    };
}

}  // namespace localservice
