// Which redirects a request follows: a read follows a few on its own scheme, host and port, each
// hop checked; a request with a body follows none and is never sent twice; a redirect not followed
// is no reply.
#include <gtest/gtest.h>

#include <string>

#include "core/http/redirect_policy.h"
#include "core/http/request.h"
#include "support/http_server.h"

namespace {

using core::http::Method;
using core::http::Perform;
using core::http::RedirectPolicy;
using core::http::SameOrigin;
using test_support::HttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedReply;

struct OriginCase {
    const char* to;
    bool same;
};

class SameOriginTest : public testing::TestWithParam<OriginCase> {};

TEST_P(SameOriginTest, OnlyTheSameSchemeHostAndPort) {
    EXPECT_EQ(SameOrigin("http://Service.example:8080/soft/a.asp", GetParam().to), GetParam().same)
        << GetParam().to;
}

INSTANTIATE_TEST_SUITE_P(
    Hops, SameOriginTest,
    testing::Values(OriginCase{"http://service.example:8080/other.asp?x=1", true},
                    OriginCase{"HTTP://SERVICE.EXAMPLE:8080/", true},
                    OriginCase{"https://service.example:8080/a.asp", false},        // another scheme
                    OriginCase{"http://elsewhere.example:8080/a.asp", false},       // another host
                    OriginCase{"http://service.example:8081/a.asp", false},         // another port
                    OriginCase{"http://service.example/a.asp", false},              // port 80
                    OriginCase{"http://evil@service.example:8080/a.asp", false},    // user information
                    OriginCase{"http://service.example:8080\\@evil/a.asp", false},  // a backslash
                    OriginCase{"ftp://service.example:8080/a.asp", false}, OriginCase{"/relative.asp", false},
                    OriginCase{"", false}));

TEST(SameOriginTest, HttpsStaysOnHttps) {
    EXPECT_TRUE(SameOrigin("https://s.example/a", "https://s.example:443/b"));
    EXPECT_FALSE(SameOrigin("https://s.example/a", "http://s.example:443/b"));
    EXPECT_FALSE(SameOrigin("https://s.example/a", "http://s.example/b"));
}

// "/hop/N" points to "/hop/N-1" on the same server; "/hop/0" answers.
ScriptedReply Chain(const RecordedRequest& request) {
    const std::string target = request.Target();
    if (target.starts_with("/hop/")) {
        const int n = std::stoi(target.substr(5));
        if (n > 0) return {302, "Found", {"Location: /hop/" + std::to_string(n - 1)}, "moved"};
        return {.body = "arrived"};
    }
    return {.body = "other " + target};
}

struct ChainCase {
    int hops;       // redirects before the answer
    bool followed;  // the answer arrives
    std::size_t requests;
};

class RedirectChainTest : public testing::TestWithParam<ChainCase> {};

TEST_P(RedirectChainTest, AReadFollowsThreeHopsOnItsOwnHost) {
    HttpServer server(Chain);
    const ChainCase& c = GetParam();
    const core::http::Response response = Perform(server.Url("/hop/" + std::to_string(c.hops)));
    EXPECT_EQ(server.Requests().size(), c.requests);
    if (c.followed) {
        EXPECT_EQ(response.error, "");
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, "arrived");
        EXPECT_FALSE(response.redirected());
    } else {
        EXPECT_FALSE(response.ok());
        EXPECT_EQ(response.status, 302);
        EXPECT_EQ(response.body, "");  // the redirect's own body is nobody's reply
        EXPECT_EQ(response.redirect, server.Url("/hop/" + std::to_string(c.hops - 4)));
    }
}

INSTANTIATE_TEST_SUITE_P(Hops, RedirectChainTest,
                         testing::Values(ChainCase{0, true, 1}, ChainCase{1, true, 2}, ChainCase{3, true, 4},
                                         ChainCase{4, false, 4}, ChainCase{9, false, 4}));

TEST(RedirectTest, AReadIsNotFollowedToAnotherHostOrScheme) {
    HttpServer elsewhere([](const RecordedRequest&) { return ScriptedReply{.body = "elsewhere"}; });
    std::string other = elsewhere.Url("/landed");
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    HttpServer server([&](const RecordedRequest& request) {
        if (request.Target() == "/host") return ScriptedReply{302, "Found", {"Location: " + other}};
        if (request.Target() == "/port")
            return ScriptedReply{302, "Found", {"Location: " + elsewhere.Url("/p")}};
        return ScriptedReply{
            302, "Found", {"Location: https://127.0.0.1:" + std::to_string(elsewhere.port()) + "/s"}};
    });
    for (const char* path : {"/host", "/port", "/scheme"}) {
        const core::http::Response response = Perform(server.Url(path));
        EXPECT_FALSE(response.ok()) << path;
        EXPECT_TRUE(response.redirected()) << path;
        EXPECT_EQ(response.body, "") << path;
        EXPECT_EQ(response.status, 302) << path;
    }
    EXPECT_TRUE(elsewhere.Requests().empty()) << "the other server was reached";
}

struct PostCase {
    int status;
    RedirectPolicy policy;
};

class PostRedirectTest : public testing::TestWithParam<PostCase> {};

// A POST answered with a redirect back to itself reaches the server once, whatever the policy
// asks, and is reported as redirected, never as answered.
TEST_P(PostRedirectTest, APostIsSentOnceAndNeverFollows) {
    std::string self;
    HttpServer server([&](const RecordedRequest&) {
        return ScriptedReply{GetParam().status, "Redirect", {"Location: " + self}, "创建订单成功{x}"};
    });
    self = server.Url("/pay.asp");
    std::string headers = "untouched";
    const core::http::Response response = Perform(self, {.method = Method::Post,
                                                         .textBody = "a=1",
                                                         .headersOut = &headers,
                                                         .sendOnce = true,
                                                         .redirects = GetParam().policy});
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.LastRequest().body, "a=1");
    EXPECT_FALSE(response.ok());
    EXPECT_FALSE(response.answered());
    EXPECT_EQ(response.redirect, self);
    EXPECT_EQ(response.status, GetParam().status);
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(headers, "untouched");  // a failed request touches no output option
}

INSTANTIATE_TEST_SUITE_P(Statuses, PostRedirectTest,
                         testing::Values(PostCase{307, RedirectPolicy::Never()},
                                         PostCase{307, RedirectPolicy::SameOrigin(50)},
                                         PostCase{308, RedirectPolicy::SameOrigin(3)},
                                         PostCase{302, RedirectPolicy::SameOrigin(3)},
                                         PostCase{303, RedirectPolicy::SameOrigin(3)}));

TEST(RedirectTest, AReadWithPolicyNeverIsNotFollowedEvenOnItsOwnHost) {
    HttpServer server(Chain);
    const core::http::Response response =
        Perform(server.Url("/hop/1"), {.redirects = RedirectPolicy::Never()});
    EXPECT_TRUE(response.redirected());
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
