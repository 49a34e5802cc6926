#include <gtest/gtest.h>

#include <algorithm>

#include "core/http/request.h"
#include "support/http_server.h"

namespace {

using namespace std::string_literals;
using core::http::CompleteHeaders;
using core::http::NormaliseHeaderNames;
using core::http::Request;
using core::http::RequestOptions;
using test_support::HttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedReply;

// The agent text expected whenever the caller's header text names none.
constexpr const char* kDefaultAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
constexpr const char* kFormType = "Content-Type: application/x-www-form-urlencoded";

struct TextCase {
    const char* in;
    const char* out;
};

class NormaliseHeaderNamesTest : public testing::TestWithParam<TextCase> {};

TEST_P(NormaliseHeaderNamesTest, CapitalisesNamesAndDropsLinesWithoutColon) {
    EXPECT_EQ(NormaliseHeaderNames(GetParam().in), GetParam().out);
}

// The first letter of a name and each letter after a hyphen are raised; the others stay as they
// are, so "cONTENT-tYPE" becomes "CONTENT-TYPE", not "Content-Type". Values are left alone, as
// "a-b" shows. Lines are joined again without a final line break: "a: 1\r\n" gives "A: 1".
INSTANTIATE_TEST_SUITE_P(Texts, NormaliseHeaderNamesTest,
                         testing::Values(TextCase{"content-type: x", "Content-Type: x"},
                                         TextCase{"x-forwarded-for:a-b", "X-Forwarded-For:a-b"},
                                         TextCase{"accept: text/html\r\nno colon here\r\nreferer: http://a/b",
                                                  "Accept: text/html\r\nReferer: http://a/b"},
                                         TextCase{"cONTENT-tYPE: multipart/form-data; boundary=ab",
                                                  "CONTENT-TYPE: multipart/form-data; boundary=ab"},
                                         TextCase{"x--y: v", "X--Y: v"}, TextCase{"only text", ""},
                                         TextCase{"", ""}, TextCase{"a: 1\r\n", "A: 1"}));

struct CompleteCase {
    const char* in;
    core::http::Method method;
    const char* out;
};

class CompleteHeadersTest : public testing::TestWithParam<CompleteCase> {};

// The address is passed in because it becomes the Referer value, with its case and query
// unchanged.
TEST_P(CompleteHeadersTest, AddsMissingDefaultsInOrder) {
    EXPECT_EQ(CompleteHeaders(GetParam().in, GetParam().method, "http://a/B?c"), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CompleteHeadersTest,
    testing::Values(CompleteCase{"", core::http::Method::Get,
                                 "Accept: */*\r\nReferer: http://a/B?c\r\nAccept-Language: zh-cn"},
                    CompleteCase{
                        "", core::http::Method::Post,
                        "Accept: */*\r\nReferer: http://a/B?c\r\nAccept-Language: zh-cn\r\nContent-Type: "
                        "application/x-www-form-urlencoded"},
                    CompleteCase{"X: 1", core::http::Method::Put,
                                 "X: 1\r\nAccept: */*\r\nReferer: http://a/B?c\r\nAccept-Language: zh-cn"},
                    CompleteCase{"accept: text/html\r\nREFERER: r\r\naccept-language: en\r\ncontent-type: t",
                                 core::http::Method::Post,
                                 "accept: text/html\r\nREFERER: r\r\naccept-language: en\r\ncontent-type: t"},
                    // "Accept-Language:" is no "Accept:".
                    CompleteCase{"Accept-Language: en", core::http::Method::Get,
                                 "Accept-Language: en\r\nAccept: */*\r\nReferer: http://a/B?c"}));

// The lines of a recorded request that the test cares about, in the order sent.
std::vector<std::string> LinesNamed(const RecordedRequest& request,
                                    std::initializer_list<std::string_view> names) {
    std::vector<std::string> lines;
    // Walking the lines on the outside keeps the order sent; the order of the names given does not
    // matter.
    for (const std::string& line : request.headerLines) {
        for (std::string_view name : names) {
            // The length test comes first so that the character after the name exists. Requiring a
            // colon there keeps "Accept" from matching "Accept-Language: zh-cn". The comparison
            // respects case, which lets the tests see how a name was written.
            if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 &&
                line[name.size()] == ':') {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

class RequestHeadersTest : public testing::Test {
  protected:
    HttpServer server_{[](const auto&) { return ScriptedReply{.body = "ok"}; }};

    // Checks the "ok" body before handing back the record, so that a failed exchange is not judged
    // by an older request. HEAD cannot go through here, as its reply has no body.
    RecordedRequest Send(RequestOptions options, std::string_view path = "/h") {
        EXPECT_EQ(Request(server_.Url(path), options), "ok");
        return server_.LastRequest();
    }
};

TEST_F(RequestHeadersTest, GetCarriesTheDefaultLinesInOrderOnce) {
    const auto request = Send({});
    const std::string address = server_.Url("/h");
    // Content-Type and Expect are in the filter although they are not in the expected list: this
    // shows that a GET sends neither.
    EXPECT_EQ(LinesNamed(request, {"Accept", "Referer", "Accept-Language", "Content-Type", "Expect"}),
              (std::vector<std::string>{"Accept: */*", "Referer: " + address, "Accept-Language: zh-cn"}));
    EXPECT_EQ(request.HeaderCount("Accept"), 1);
    EXPECT_EQ(request.Header("User-Agent"), kDefaultAgent);
    EXPECT_EQ(request.HeaderCount("User-Agent"), 1);
    EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(server_.port()));
}

TEST_F(RequestHeadersTest, PostWithEmptyBodyKeepsFormTypeAndSendsZeroBytes) {
    const auto request = Send({.method = core::http::Method::Post});
    EXPECT_EQ(request.Method(), "POST");
    EXPECT_EQ(LinesNamed(request, {"Accept", "Referer", "Accept-Language", "Content-Type"}),
              (std::vector<std::string>{"Accept: */*", "Referer: " + server_.Url("/h"),
                                        "Accept-Language: zh-cn", kFormType}));
    EXPECT_EQ(request.Header("Content-Length"), "0");
    EXPECT_EQ(request.body, "");
}

TEST_F(RequestHeadersTest, ExtraHeaderNamesAreNormalisedAndLinesWithoutColonDropped) {
    const auto request = Send({.method = core::http::Method::Post,
                               .textBody = "a=1",
                               .extraHeaders = "content-type: x\r\nnocolon\r\nx-my-tag: v"});
    EXPECT_EQ(LinesNamed(request, {"Content-Type", "X-My-Tag"}),
              (std::vector<std::string>{"Content-Type: x", "X-My-Tag: v"}));
    EXPECT_EQ(request.HeaderCount("Content-Type"), 1);
    for (const std::string& line : request.headerLines) EXPECT_EQ(line.find("nocolon"), std::string::npos);
    EXPECT_EQ(request.body, "a=1");
}

TEST_F(RequestHeadersTest, NamesKeptAsGivenWhenNormalisingIsOff) {
    const auto request = Send({.method = core::http::Method::Post,
                               .extraHeaders = "content-type: x",
                               .normaliseHeaderNames = false});
    EXPECT_EQ(LinesNamed(request, {"content-type"}), std::vector<std::string>{"content-type: x"});
    EXPECT_EQ(request.HeaderCount("Content-Type"), 1);
}

TEST_F(RequestHeadersTest, WithoutCompletionOnlyTheGivenLinesAreSent) {
    using core::http::Method;
    for (Method method : {Method::Get, Method::Post, Method::Put}) {
        const auto request = Send({.method = method, .extraHeaders = "X-A: 1", .completeHeaders = false});
        const int shown = static_cast<int>(method);
        EXPECT_FALSE(request.Header("Accept")) << shown;
        EXPECT_FALSE(request.Header("Referer")) << shown;
        EXPECT_FALSE(request.Header("Accept-Language")) << shown;
        EXPECT_FALSE(request.Header("Content-Type")) << shown;
        EXPECT_EQ(request.Header("X-A"), "1") << shown;
    }
}

struct AgentCase {
    const char* extraHeaders;
    const char* agent;  // the User-Agent value the server receives
};

// Joins the fixture's server and Send with the case parameter, which needs WithParamInterface
// because the base is already a test fixture.
class UserAgentTest : public RequestHeadersTest, public testing::WithParamInterface<AgentCase> {};

TEST_P(UserAgentTest, AgentComesFromTheHeaderTextOrTheDefault) {
    const auto request = Send({.extraHeaders = GetParam().extraHeaders});
    // An agent given in the header text must not be sent a second time beside the one set for the
    // request.
    EXPECT_EQ(request.HeaderCount("User-Agent"), 1);
    EXPECT_EQ(request.Header("User-Agent"), GetParam().agent);
}

// The value runs from after the name to the end of its line, with blanks trimmed: "user-agent:
// Bar \r\n" gives "Bar". That holds even when the name stands inside the value of another header.
INSTANTIATE_TEST_SUITE_P(Agents, UserAgentTest,
                         testing::Values(AgentCase{"", kDefaultAgent}, AgentCase{"X-A: 1", kDefaultAgent},
                                         AgentCase{"user-agent: Foo/1.0 (x)", "Foo/1.0 (x)"},
                                         // The rule finds the name anywhere in the text.
                                         AgentCase{"X-Note: user-agent:  Bar \r\nX-B: 2", "Bar"}));

TEST_F(RequestHeadersTest, AgentIsReadFromTheGivenLinesNotFromTheAddedOnes) {
    // The Referer line repeats the address; the cookie line repeats the cookie text.
    const auto request = Send({.cookiesIn = "n=User-Agent: FromCookie"}, "/h?q=User-Agent:FromAddress");
    // Had the search run over the completed text, the Referer line would have given "FromAddress"
    // as the agent.
    EXPECT_EQ(request.HeaderCount("User-Agent"), 1);
    EXPECT_EQ(request.Header("User-Agent"), kDefaultAgent);
}

TEST_F(RequestHeadersTest, LargeBodyIsSentAtOnceWithoutExpect) {
    std::string bytes(3 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const auto request = Send({.method = core::http::Method::Post, .textBody = "ignored", .byteBody = bytes});
    EXPECT_FALSE(request.Header("Expect"));
    EXPECT_EQ(request.body, bytes);
}

TEST_F(RequestHeadersTest, MultipartUploadSendsItsTypeAndTheByteBody) {
    const std::string bytes = "--b\r\nx\0y\r\n--b--\r\n"s;
    const auto request = Send({.method = core::http::Method::Post,
                               .extraHeaders = "Content-Type: multipart/form-data; boundary=b",
                               .byteBody = bytes});
    EXPECT_EQ(LinesNamed(request, {"Content-Type"}),
              std::vector<std::string>{"Content-Type: multipart/form-data; boundary=b"});
    EXPECT_EQ(request.body, bytes);
}

}  // namespace
