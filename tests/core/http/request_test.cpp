#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "core/http/request.h"
#include "support/http_server.h"

namespace {

using core::http::ClearCookieStore;
using core::http::Perform;
using core::http::Request;
using core::http::RequestOptions;
using test_support::HttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedReply;
using test_support::UnusedPort;

// 32 MiB, 33554432 bytes: the largest body that is accepted, as the size cases below show.
constexpr std::size_t kLimit = 32u << 20;

ScriptedReply RedirectingService(const RecordedRequest& request) {
    if (request.Target() == "/from") {
        return {.status = 302,
                .reason = "Found",
                .headerLines = {"Location: /to", "Set-Cookie: hop=1"},
                .body = "moved"};
    }
    // Echoes the cookie, so the body shows whether the one set by the redirect came along to the
    // target.
    return {.headerLines = {"X-Final: yes"}, .body = "final cookie=" + request.Header("Cookie").value_or("")};
}

struct RedirectCase {
    bool noRedirect;
    const char* body;
    const char* statusLine;
    std::size_t requests;
};

class RedirectTest : public testing::TestWithParam<RedirectCase> {};

TEST_P(RedirectTest, FollowsUnlessToldNotTo) {
    // A "hop" cookie left by the other case would change the echoed body.
    ClearCookieStore();
    HttpServer server(RedirectingService);
    std::string headers;
    std::string cookies;
    const RedirectCase& c = GetParam();
    EXPECT_EQ(Request(server.Url("/from"),
                      {.cookiesOut = &cookies, .headersOut = &headers, .noRedirect = c.noRedirect}),
              c.body);
    EXPECT_TRUE(headers.starts_with(c.statusLine)) << headers;
    // The header text is that of the last reply alone: no Location once the redirect was followed,
    // no X-Final when it was not.
    EXPECT_EQ(headers.find(c.noRedirect ? "X-Final" : "Location"), std::string::npos) << headers;
    // The returned cookies also come from the last reply only. When the redirect is followed,
    // hop=1 goes to the store and on to "/to", but the final reply sets nothing.
    EXPECT_EQ(cookies, c.noRedirect ? "hop=1" : "");
    EXPECT_EQ(server.Requests().size(), c.requests);
    ClearCookieStore();
}

INSTANTIATE_TEST_SUITE_P(Redirects, RedirectTest,
                         testing::Values(
                             // The cookie the redirect set is in the store when the target is asked.
                             RedirectCase{false, "final cookie=hop=1", "HTTP/1.1 200 OK\r\n", 2},
                             RedirectCase{true, "moved", "HTTP/1.1 302 Found\r\n", 1}));

TEST(RequestTest, HeaderTextOutIsTheRawReplyHead) {
    HttpServer server([](const auto&) {
        return ScriptedReply{.headerLines = {"X-A: b", "Set-Cookie: k=v"}, .body = "ab"};
    });
    std::string headers;
    EXPECT_EQ(Request(server.Url("/"), {.headersOut = &headers}), "ab");
    // Status line, line breaks and the closing empty line are all part of the text. The server
    // adds the Content-Length line after the scripted ones.
    EXPECT_EQ(headers, "HTTP/1.1 200 OK\r\nX-A: b\r\nSet-Cookie: k=v\r\nContent-Length: 2\r\n\r\n");
}

TEST(RequestTest, HeadersTooLongForTheBufferAreNotReturnedNorReadForCookies) {
    // The fill is captured by value because the handler runs after this function has returned.
    const auto serverWithHeadOf = [](std::size_t fill) {
        return std::make_unique<HttpServer>([fill](const auto&) {
            return ScriptedReply{.headerLines = {"Set-Cookie: k=v", "X-Fill: " + std::string(fill, 'f')},
                                 .body = "body"};
        });
    };
    // "HTTP/1.1 200 OK\r\n" + "Set-Cookie: k=v\r\n" + "X-Fill: " + fill + "\r\n" +
    // "Content-Length: 4\r\n" + "\r\n" is 17 + 17 + 10 + 19 + 2 = 65 bytes besides the fill.
    for (const auto& [fill, fits] :
         {std::pair{std::size_t{4999 - 65}, true}, std::pair{std::size_t{5000 - 65}, false}}) {
        // The same cookie is set in both rounds, so the store is emptied to start each one alike.
        ClearCookieStore();
        const auto server = serverWithHeadOf(fill);
        // Both outputs start with a text so that emptying them can be told from leaving them
        // alone.
        std::string headers = "untouched", cookies = "untouched";
        EXPECT_EQ(Request(server->Url("/"), {.cookiesOut = &cookies, .headersOut = &headers}), "body");
        // The head has 65 bytes besides the fill: a fill of 4934 makes 4999 and is returned whole,
        // 4935 makes 5000 and gives an empty text. The request still succeeds, and the body is not
        // affected.
        EXPECT_EQ(headers.size(), fits ? 4999u : 0u);
        EXPECT_EQ(cookies, fits ? "k=v" : "");
    }
    ClearCookieStore();
}

TEST(RequestTest, RefusedConnectionGivesEmptyBodyAndLeavesOutputsAlone) {
    std::string headers = "untouched", cookies = "untouched";
    const std::string address = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/x";
    EXPECT_EQ(Request(address, {.cookiesOut = &cookies, .headersOut = &headers}), "");
    // A failed exchange does not write the outputs at all, unlike a completed one whose head is
    // too long, which empties them.
    EXPECT_EQ(headers, "untouched");
    EXPECT_EQ(cookies, "untouched");

    const auto response = Perform(address);
    EXPECT_FALSE(response.ok());
    EXPECT_FALSE(response.error.empty());
    // Status 0 means that no reply came, so it cannot be mistaken for an HTTP status.
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
}

TEST(RequestTest, InvalidPortFailsWithoutConnecting) {
    const auto response = Perform("http://127.0.0.1:abc/");
    // A port that is not a number makes the request fail as a whole; it does not fall back to port
    // 80.
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.body, "");
}

struct StatusCase {
    int status;
    const char* reason;
};

class ErrorPageTest : public testing::TestWithParam<StatusCase> {};

TEST_P(ErrorPageTest, BodyOfAnyStatusIsReturnedAndStatusKeptApartFromError) {
    const StatusCase& c = GetParam();
    HttpServer server(
        [&](const auto&) { return ScriptedReply{.status = c.status, .reason = c.reason, .body = "page"}; });
    std::string headers;
    EXPECT_EQ(Request(server.Url("/"), {.headersOut = &headers}), "page");
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 " + std::to_string(c.status)));
    const auto response = Perform(server.Url("/"));
    // A 404 or 500 is still a completed exchange: ok() speaks of the transfer, and the status has
    // to be checked separately.
    EXPECT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, "page");
}

INSTANTIATE_TEST_SUITE_P(Statuses, ErrorPageTest,
                         testing::Values(StatusCase{200, "OK"}, StatusCase{404, "Not Found"},
                                         StatusCase{500, "Internal Server Error"}));

// Length known and unknown are separate cases because a limit can be checked against
// Content-Length in advance, but without that line only by counting the bytes that arrive.
struct SizeCase {
    std::size_t bytes;
    bool lengthKnown;  // with Content-Length, or ended by closing the connection
    bool accepted;
};

class BodySizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(BodySizeTest, BodyOver32MiBFails) {
    const SizeCase& c = GetParam();
    const std::string big(c.bytes, 'z');
    HttpServer server([&](const auto&) { return ScriptedReply{.body = big, .lengthKnown = c.lengthKnown}; });
    std::string headers = "untouched";
    const std::string body = Request(server.Url("/big"), {.headersOut = &headers});
    // A body that is too long is dropped whole, not cut to the limit.
    EXPECT_EQ(body.size(), c.accepted ? c.bytes : 0u);
    // Headers are written exactly when the body was accepted; an oversized body counts as a failed
    // exchange.
    EXPECT_EQ(headers == "untouched", !c.accepted);
    const auto response = Perform(server.Url("/big"));
    EXPECT_EQ(response.ok(), c.accepted) << response.error;
    // The status is 200 even for the refused sizes, because the head had arrived before the body
    // broke the limit. Status alone therefore does not show success.
    EXPECT_EQ(response.status, 200);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BodySizeTest,
                         testing::Values(SizeCase{kLimit, true, true}, SizeCase{kLimit + 1, true, false},
                                         SizeCase{kLimit, false, true}, SizeCase{kLimit + 1, false, false}));

TEST(RequestTest, NextRequestToTheSameHostReusesTheConnectionFromAnyThread) {
    HttpServer server([](const auto&) { return ScriptedReply{.body = "ok"}; });
    EXPECT_EQ(Request(server.Url("/1")), "ok");
    EXPECT_EQ(Request(server.Url("/2"), {.method = core::http::Method::Post, .textBody = "a=1"}), "ok");
    std::thread([&] { EXPECT_EQ(Request(server.Url("/3")), "ok"); }).join();
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(server.Connections(), 1);
}

// The server closes after each reply, so the second request must open a new connection instead of
// failing on the old one.
TEST(RequestTest, ClosedConnectionIsReplacedByANewOne) {
    HttpServer server([](const auto&) { return ScriptedReply{.body = "ok", .close = true}; });
    EXPECT_EQ(Request(server.Url("/1")), "ok");
    EXPECT_EQ(Request(server.Url("/2")), "ok");
    EXPECT_EQ(server.Connections(), 2);
}

TEST(RequestTest, OverlappingRequestsFromManyThreadsEachGetTheirOwnReply) {
    ClearCookieStore();
    HttpServer server([](const RecordedRequest& request) {
        if (request.Target() == "/login")
            return ScriptedReply{.headerLines = {"Set-Cookie: sid=s1"}, .body = "in"};
        return ScriptedReply{.body = request.Target() + " " + request.Header("Cookie").value_or("")};
    });
    // Runs before the threads start, so that each of their requests finds sid=s1 in the store.
    Request(server.Url("/login"));
    std::vector<std::thread> threads;
    // One counter per thread, so the threads write to different elements and need no lock; they
    // are read only after all have been joined.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                const std::string path = "/t" + std::to_string(t) + "/" + std::to_string(i);
                // Each path occurs once, such as "/t3/7", so a reply delivered to the wrong thread
                // does not match. The cookie must be there as well.
                if (Request(server.Url(path)) != path + " sid=s1") ++wrong[static_cast<std::size_t>(t)];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
    // The login and 8 threads with 25 requests each make 201; a lost or repeated request would
    // change the count.
    EXPECT_EQ(server.Requests().size(), 1u + 8 * 25);
    ClearCookieStore();
}

TEST(RequestTest, ProxyReceivesTheRequestForThePlainAddress) {
    HttpServer proxy([](const auto&) { return ScriptedReply{.body = "via proxy"}; });
    const std::string proxyAddress = "127.0.0.1:" + std::to_string(proxy.port());
    // The .invalid ending is reserved and never resolves, so an answer can only come through the
    // proxy, which must be the one to handle the name.
    EXPECT_EQ(Request("http://service.invalid/soft/a.asp?x=1", {.proxy = proxyAddress}), "via proxy");
    EXPECT_EQ(proxy.LastRequest().requestLine, "GET http://service.invalid/soft/a.asp?x=1 HTTP/1.1");
}

// Sets an environment variable for a scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer hold after setenv.
        // Without an old value old_ stays empty, which is not the same as a variable set to an
        // empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // Puts the old value back, or removes the variable if there was none, so that later tests in
    // the process see the environment as it was.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RequestTest, WithoutProxyOptionTheEnvironmentsProxyIsNotUsed) {
    HttpServer server([](const auto&) { return ScriptedReply{.body = "direct"}; });
    // Nothing listens at this proxy address, so a client that followed the variable would fail and
    // return an empty body instead of "direct".
    const ScopedEnv proxy("http_proxy", "http://127.0.0.1:" + std::to_string(UnusedPort()));
    EXPECT_EQ(Request(server.Url("/")), "direct");
}

}  // namespace
