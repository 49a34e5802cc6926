/*
 * Checks how an address text becomes a connection and a request line. The first part calls
 * SplitAddress alone on a table of addresses. The rest sends real requests with Request to a local
 * HttpServer and then reads back, through LastRequest, what arrived: request line, headers and
 * body. The server's port is known only at run time, so those addresses are put together inside
 * the tests.
 */
#include <gtest/gtest.h>

#include "core/http/request.h"
#include "support/http_server.h"

namespace {

using core::http::AddressParts;
using core::http::Request;
using core::http::RequestOptions;
using core::http::SplitAddress;
using test_support::HttpServer;
using test_support::ScriptedReply;

// The port is the one to connect to, with the scheme's default filled in, and the path includes
// the query.
struct AddressCase {
    const char* address;
    bool secure;
    const char* host;
    int port;
    const char* path;
};

class SplitAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(SplitAddressTest, GivesSchemeHostPortAndPath) {
    const AddressCase& c = GetParam();
    const AddressParts parts = SplitAddress(c.address);
    EXPECT_EQ(parts.secure, c.secure);
    EXPECT_EQ(parts.host, c.host);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.path, c.path);
}

// The rows cover the defaults: 80 for plain HTTP, 443 for HTTPS, "/" when nothing follows the
// host, and plain HTTP when no scheme is given. A port in the address replaces the default under
// either scheme.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SplitAddressTest,
    testing::Values(AddressCase{"http://example.com/soft/a.asp?page=1", false, "example.com", 80,
                                "/soft/a.asp?page=1"},
                    AddressCase{"HTTPS://Example.COM/Soft/A.asp", true, "example.com", 443, "/Soft/A.asp"},
                    AddressCase{"https://example.com", true, "example.com", 443, "/"},
                    // A host that also occurs inside the scheme.
                    AddressCase{"http://h", false, "h", 80, "/"},
                    AddressCase{"http://tp/x", false, "tp", 80, "/x"},
                    AddressCase{"http://Host:8080/p/Q?a=B", false, "host", 8080, "/p/Q?a=B"},
                    AddressCase{"https://host:8443", true, "host", 8443, "/"},
                    AddressCase{"example.com/Path?q=1", false, "example.com", 80, "/Path?q=1"},
                    AddressCase{"example.com:81", false, "example.com", 81, "/"}));

// The numbers lie on both sides of the table, so an index used without a range check would read
// outside it.
TEST(RequestAddressTest, MethodOutsideTheTableSendsGetWithoutBody) {
    HttpServer server([](const auto&) { return ScriptedReply{}; });
    for (int method : {9, -1, 8}) {
        RequestOptions options;
        options.method = static_cast<core::http::Method>(method);  // outside the enumeration
        // A body is supplied on purpose: the fallback to GET must drop it and must not announce a
        // length for it either.
        options.textBody = "a=1";
        Request(server.Url("/m"), options);
        const auto request = server.LastRequest();
        EXPECT_EQ(request.requestLine, "GET /m HTTP/1.1") << method;
        EXPECT_EQ(request.body, "") << method;
        EXPECT_FALSE(request.Header("Content-Length")) << method;
    }
}

// The index is cast to core::http::Method, so the rows also pin the numeric order of that
// enumeration.
struct MethodCase {
    int index;
    const char* requestLine;
    const char* body;  // what the server receives for the text body "k=v"
};

class RequestMethodTest : public testing::TestWithParam<MethodCase> {};

TEST_P(RequestMethodTest, SendsTheMethodOfTheTable) {
    const MethodCase& c = GetParam();
    HttpServer server([](const auto&) { return ScriptedReply{.body = "reply"}; });
    RequestOptions options;
    options.method = static_cast<core::http::Method>(c.index);
    options.textBody = "k=v";
    const std::string body = Request(server.Url("/p?q=1"), options);
    const auto request = server.LastRequest();
    EXPECT_EQ(request.requestLine, c.requestLine);
    EXPECT_EQ(request.body, c.body);
    // Index 2 is HEAD, whose reply carries no body in HTTP, so the caller gets an empty text
    // although the handler supplies "reply".
    EXPECT_EQ(body, c.index == 2 ? "" : "reply");
}

// The same text body is offered to each method; GET and HEAD leave it out and the other five send
// it, TRACE included. The query string must reach the server unchanged in each row.
INSTANTIATE_TEST_SUITE_P(Methods, RequestMethodTest,
                         testing::Values(MethodCase{0, "GET /p?q=1 HTTP/1.1", ""},
                                         MethodCase{1, "POST /p?q=1 HTTP/1.1", "k=v"},
                                         MethodCase{2, "HEAD /p?q=1 HTTP/1.1", ""},
                                         MethodCase{3, "PUT /p?q=1 HTTP/1.1", "k=v"},
                                         MethodCase{4, "OPTIONS /p?q=1 HTTP/1.1", "k=v"},
                                         MethodCase{5, "DELETE /p?q=1 HTTP/1.1", "k=v"},
                                         MethodCase{6, "TRACE /p?q=1 HTTP/1.1", "k=v"}));

// The address ends right after the port, and a request line with an empty target would be
// malformed, so "/" has to be filled in.
TEST(RequestAddressTest, AddressWithoutPathRequestsRoot) {
    HttpServer server([](const auto&) { return ScriptedReply{}; });
    Request("http://127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(server.LastRequest().requestLine, "GET / HTTP/1.1");
}

// Without a scheme, the colon before the port must not be taken for the end of one. The Host
// header keeps the port because it is not the default 80.
TEST(RequestAddressTest, AddressWithoutSchemeIsPlainHttpAndKeepsItsPath) {
    HttpServer server([](const auto&) { return ScriptedReply{.body = "ok"}; });
    const std::string address = "127.0.0.1:" + std::to_string(server.port()) + "/Soft/X.asp?A=B";
    EXPECT_EQ(Request(address), "ok");
    const auto request = server.LastRequest();
    EXPECT_EQ(request.requestLine, "GET /Soft/X.asp?A=B HTTP/1.1");
    EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(server.port()));
}

// The port has to be split off before connecting, since "localhost:PORT" is no host name, yet it
// must return in the Host header. That header also shows the host in lower case while "/Path"
// keeps its capital.
TEST(RequestAddressTest, PortTakenFromTheHostPartAndLeftOutOfTheConnectionHost) {
    HttpServer server([](const auto&) { return ScriptedReply{.body = "ok"}; });
    const std::string address = "HTTP://LOCALHOST:" + std::to_string(server.port()) + "/Path";
    EXPECT_EQ(Request(address), "ok");
    EXPECT_EQ(server.LastRequest().requestLine, "GET /Path HTTP/1.1");
    EXPECT_EQ(server.LastRequest().Header("Host"), "localhost:" + std::to_string(server.port()));
}

}  // namespace
