// Each thread keeps one easy handle for all its requests and changes only the options a request
// needs changed: whatever request came before on the same thread, the next one sends only what
// it asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/http/request.h"
#include "support/http_server.h"

namespace {

using core::http::Perform;
using core::http::RequestOptions;
using test_support::HttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedReply;

// Only "/from" redirects, and its reply has no body. Other targets are named in the body, so the
// text shows which one was finally served.
ScriptedReply Service(const RecordedRequest& request) {
    if (request.Target() == "/from")
        return {.status = 302, .reason = "Found", .headerLines = {"Location: /to"}};
    return {.body = "served " + request.Target()};
}

// One request and what must be seen of it. The options and the expected values stand side by side
// because each step is judged by its own options alone, not by the steps before it.
struct Step {
    const char* path;
    RequestOptions options;
    bool viaProxy;
    const char* requestLine;  // as the server (or the proxy) received it; "{}" stands for the address
    const char* sentBody;
    // Kept apart from sentBody because an empty body can go with a length line: DELETE without
    // text still sends one, GET and HEAD do not.
    bool contentLength;  // a Content-Length line was sent
    const char* userAgent;
    const char* reply;
};

constexpr const char* kAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

TEST(KeptHandleTest, EveryRequestSendsOnlyWhatItAsksForWhateverCameBefore) {
    HttpServer server(Service);
    HttpServer proxy([](const RecordedRequest&) { return ScriptedReply{.body = "proxied"}; });
    const std::string proxyAddress = "127.0.0.1:" + std::to_string(proxy.port());
    const std::vector<Step> steps = {
        {"/a", {.method = core::http::Method::Head}, false, "HEAD /a HTTP/1.1", "", false, kAgent, ""},
        {"/a",
         {.method = core::http::Method::Post, .textBody = "k=v"},
         false,
         "POST /a HTTP/1.1",
         "k=v",
         true,
         kAgent,
         "served /a"},
        {"/a", {}, false, "GET /a HTTP/1.1", "", false, kAgent, "served /a"},
        {"/b",
         {.method = core::http::Method::Put, .textBody = "t", .byteBody = "bytes"},
         false,
         "PUT /b HTTP/1.1",
         "bytes",
         true,
         kAgent,
         "served /b"},
        {"/b",
         {.method = core::http::Method::Post, .textBody = "again"},
         false,
         "POST /b HTTP/1.1",
         "again",
         true,
         kAgent,
         "served /b"},
        {"/b", {.method = core::http::Method::Head}, false, "HEAD /b HTTP/1.1", "", false, kAgent, ""},
        {"/b",
         {.method = core::http::Method::Delete},
         false,
         "DELETE /b HTTP/1.1",
         "",
         true,
         kAgent,
         "served /b"},
        {"/from", {.noRedirect = true}, false, "GET /from HTTP/1.1", "", false, kAgent, ""},
        {"/from", {}, false, "GET /to HTTP/1.1", "", false, kAgent, "served /to"},
        {"/c",
         {.extraHeaders = "user-agent: Own/1"},
         false,
         "GET /c HTTP/1.1",
         "",
         false,
         "Own/1",
         "served /c"},
        {"/c", {}, false, "GET /c HTTP/1.1", "", false, kAgent, "served /c"},
        {"http://service.invalid/p",
         {.proxy = proxyAddress},
         true,
         "GET http://service.invalid/p HTTP/1.1",
         "",
         false,
         kAgent,
         "proxied"},
        {"/d",
         {.method = core::http::Method::Options, .textBody = "o"},
         false,
         "OPTIONS /d HTTP/1.1",
         "o",
         true,
         kAgent,
         "served /d"},
        {"/d", {}, false, "GET /d HTTP/1.1", "", false, kAgent, "served /d"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::string path = step.path;
        const std::string address = path.starts_with("http") ? path : server.Url(path);
        const core::http::Response response = Perform(address, step.options);
        const RecordedRequest sent = step.viaProxy ? proxy.LastRequest() : server.LastRequest();
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.requestLine);
        EXPECT_TRUE(response.ok()) << response.error;
        EXPECT_EQ(response.body, step.reply);
        EXPECT_EQ(sent.requestLine, step.requestLine);
        EXPECT_EQ(sent.body, step.sentBody);
        EXPECT_EQ(sent.Header("Content-Length").has_value(), step.contentLength);
        EXPECT_EQ(sent.Header("User-Agent"), step.userAgent);
        EXPECT_EQ(sent.Header("Referer"), address);
    }
}

// A request that fails leaves nothing behind for the next one on the same thread.
TEST(KeptHandleTest, AfterAFailedRequestTheNextOneIsWhole) {
    HttpServer server(Service);
    EXPECT_FALSE(Perform("http://127.0.0.1:" + std::to_string(test_support::UnusedPort()) + "/x",
                         {.method = core::http::Method::Post, .textBody = "lost"})
                     .ok());
    EXPECT_FALSE(Perform("http://127.0.0.1:70000/x").ok());
    const core::http::Response response =
        Perform(server.Url("/y"), {.method = core::http::Method::Post, .textBody = "kept"});
    EXPECT_EQ(response.body, "served /y");
    EXPECT_EQ(server.LastRequest().body, "kept");
    EXPECT_EQ(Perform(server.Url("/y")).body, "served /y");
    EXPECT_EQ(server.LastRequest().requestLine, "GET /y HTTP/1.1");
}

}  // namespace
