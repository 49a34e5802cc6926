/*
 * Checks the cookie handling of the HTTP client at two levels. ExtractSetCookies and MergeCookies
 * are tested as plain text functions on tables. Request is then run against a local service that
 * sets cookies on two addresses and echoes the received Cookie header on the others, so a reply
 * body tells what the client sent. The store is shared by the whole process, so each of these
 * tests starts and ends with it cleared.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/http/request.h"
#include "support/http_server.h"

namespace {

using core::http::ClearCookieStore;
using core::http::ExtractSetCookies;
using core::http::MergeCookies;
using core::http::Request;
using core::http::RequestOptions;
using test_support::HttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedReply;

// The input is a raw header block with CR LF line ends; the result is one line of name=value items
// joined by "; ", the form a Cookie header takes.
struct ExtractCase {
    const char* headers;
    const char* cookies;
};

class ExtractSetCookiesTest : public testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractSetCookiesTest, TakesNameValueOfEverySetCookieLine) {
    EXPECT_EQ(ExtractSetCookies(GetParam().headers), GetParam().cookies);
}

// Just the part before the first semicolon counts, with the spaces around it trimmed: " e=5 ;
// Expires=x" gives "e=5". An empty value is kept as "f=", and a last line without a line end still
// counts, as "d=4;" shows.
INSTANTIATE_TEST_SUITE_P(
    Headers, ExtractSetCookiesTest,
    testing::Values(ExtractCase{"HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc; path=/\r\nSet-Cookie: b=2\r\n\r\n",
                                "sid=abc; b=2"},
                    ExtractCase{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", ""}, ExtractCase{"", ""},
                    // The name must be exactly "Set-Cookie" followed by ": ".
                    ExtractCase{"set-cookie: a=1\r\nSet-Cookie:b=2\r\nSet-Cookie2: c=3\r\nSet-Cookie: d=4;",
                                "d=4"},
                    ExtractCase{"Set-Cookie:  e=5 ; Expires=x\r\nSet-Cookie: f=\r\n", "e=5; f="}));

struct MergeCase {
    const char* sent;
    const char* received;
    const char* merged;
};

class MergeCookiesTest : public testing::TestWithParam<MergeCase> {};

// Received items come first, followed by the sent ones whose names were not received. With "a=1;
// b=2" sent and "b=3; c=deleted" received, b is replaced, c is dropped for its value "deleted",
// and a is appended, giving "b=3; a=1".
TEST_P(MergeCookiesTest, ReceivedCookiesReplaceSentOnesOfTheSameName) {
    EXPECT_EQ(MergeCookies(GetParam().sent, GetParam().received), GetParam().merged);
}

// In the last row an item without "=" counts as a name, so "flag=1" replaces "flag", while "k = v"
// passes through with its inner spaces.
INSTANTIATE_TEST_SUITE_P(Texts, MergeCookiesTest,
                         testing::Values(MergeCase{"a=1; b=2", "b=3; c=deleted", "b=3; a=1"},
                                         MergeCase{"a=1; b=2", "", "a=1; b=2"}, MergeCase{"", "x=1", "x=1"},
                                         MergeCase{"", "", ""}, MergeCase{" a=1; ", "b=2;", "b=2; a=1"},
                                         // A deleted cookie also removes the sent one of its name.
                                         MergeCase{"a=1; c=7", "c=deleted", "a=1"},
                                         // Names compare with case; repeated items appear once.
                                         MergeCase{"A=1; a=2", "a=3; a=3", "a=3; A=1"},
                                         MergeCase{"flag; k = v", "flag=1", "flag=1; k = v"}));

// A service that logs in with a session cookie and answers every page with the cookies it got.
ScriptedReply CookieService(const RecordedRequest& request) {
    // The target alone decides the reply; the method and the posted user name play no part.
    if (request.Target() == "/login") {
        return {.headerLines = {"Set-Cookie: sid=abc123; path=/; HttpOnly"}, .body = "logged in"};
    }
    if (request.Target() == "/set") {
        return {.headerLines = {"Set-Cookie: b=3; path=/", "Set-Cookie: c=deleted; path=/"}, .body = "set"};
    }
    // A missing Cookie header and an empty one both echo as "cookie=", so a test that must tell
    // them apart has to count the headers.
    return {.body = "cookie=" + request.Header("Cookie").value_or("")};
}

class RequestCookiesTest : public testing::Test {
  protected:
    // Clearing on both sides keeps cookies left by earlier tests out of this one, and this one's
    // out of later tests in the same process.
    void SetUp() override { ClearCookieStore(); }
    void TearDown() override { ClearCookieStore(); }

    HttpServer server_{CookieService};
};

// The first request shows the store is empty, so the sid seen later can only come from the login.
// The second thread makes its own request and must still send that cookie, which a store kept per
// thread would not do.
TEST_F(RequestCookiesTest, SessionCookieIsSentWithLaterRequestsFromAnyThread) {
    EXPECT_EQ(Request(server_.Url("/page")), "cookie=");
    EXPECT_EQ(Request(server_.Url("/login"), {.method = core::http::Method::Post, .textBody = "username=a"}),
              "logged in");
    EXPECT_EQ(Request(server_.Url("/page")), "cookie=sid=abc123");

    std::string fromWorker;
    std::thread worker([&] { fromWorker = Request(server_.Url("/page?online=1")); });
    // The worker writes fromWorker through a reference, so the join must come before the text is
    // read.
    worker.join();
    EXPECT_EQ(fromWorker, "cookie=sid=abc123");

    ClearCookieStore();
    EXPECT_EQ(Request(server_.Url("/page")), "cookie=");
}

// The starting text shows that the output is replaced and not appended to. Without cookiesIn
// nothing is merged, so "c=deleted" stays in the result. The second reply sets no cookie, and the
// text is emptied instead of keeping the previous one; cookies sent from the store are not listed.
TEST_F(RequestCookiesTest, CookiesOutHoldsWhatTheReplySet) {
    std::string cookies = "untouched";
    EXPECT_EQ(Request(server_.Url("/set"), {.cookiesOut = &cookies}), "set");
    EXPECT_EQ(cookies, "b=3; c=deleted");
    Request(server_.Url("/page"), {.cookiesOut = &cookies});
    EXPECT_EQ(cookies, "");
}

// The login fills the store first, so a leak would show up as sid in the echo. The given text may
// carry its own "Cookie: " prefix, which must not be doubled.
TEST_F(RequestCookiesTest, GivenCookiesBypassTheStoreBothWays) {
    Request(server_.Url("/login"));
    EXPECT_EQ(Request(server_.Url("/page"), {.cookiesIn = "x=1"}), "cookie=x=1");
    EXPECT_EQ(Request(server_.Url("/page"), {.cookiesIn = "Cookie: y=2"}), "cookie=y=2");
    // An empty text is not the same as leaving cookiesIn unset: it still bypasses the store, and
    // no Cookie header is sent at all.
    EXPECT_EQ(Request(server_.Url("/page"), {.cookiesIn = ""}), "cookie=");
    EXPECT_EQ(server_.LastRequest().HeaderCount("Cookie"), 0);

    // What a bypassing request is told to set does not reach the store.
    ClearCookieStore();
    Request(server_.Url("/login"), {.cookiesIn = "x=1"});
    EXPECT_EQ(Request(server_.Url("/page")), "cookie=");

    // And the store still works for the requests after it on the same thread.
    Request(server_.Url("/login"));
    // A bypassing request between two ordinary ones must leave the stored sid in place for the
    // next.
    EXPECT_EQ(Request(server_.Url("/page"), {.cookiesIn = "x=1"}), "cookie=x=1");
    EXPECT_EQ(Request(server_.Url("/page")), "cookie=sid=abc123");
}

// The server receives the given cookies as they are; merging touches only the returned text. Here
// b takes the reply's value and c=deleted falls away, leaving "b=3; a=1".
TEST_F(RequestCookiesTest, SentCookiesAreMergedIntoTheReturnedOnes) {
    std::string cookies;
    Request(server_.Url("/set"), {.cookiesIn = "a=1; b=2", .cookiesOut = &cookies});
    EXPECT_EQ(server_.LastRequest().Header("Cookie"), "a=1; b=2");
    EXPECT_EQ(cookies, "b=3; a=1");

    // With merging off the result is the reply's own cookies alone: a is missing and the "deleted"
    // marker stays visible to the caller.
    Request(server_.Url("/set"), {.cookiesIn = "a=1; b=2", .cookiesOut = &cookies, .mergeCookies = false});
    EXPECT_EQ(cookies, "b=3; c=deleted");
}

}  // namespace
