/*
 * Fixes the exact requests that the endpoint builders produce, byte for byte where it matters. A
 * builder returns a Call that describes the request, and the tests compare its fields without
 * sending it. A table covers address, method and body of the plain calls; separate tests cover the
 * marks for changing calls, the redirect limit that RedirectsOf derives from a Call, and the
 * multipart upload, which travels in byteBody instead of body. The last tests cover builders that
 * return a bare address. Expected texts show non-ASCII characters as GBK bytes, percent-encoded in
 * addresses and form bodies and raw in the upload.
 */
#include "core/protocol/endpoints.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "core/protocol/promotion_endpoints.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/digest.h"

namespace core::protocol {
namespace {

constexpr std::string_view kBase = "http://svc.test/";

struct EndpointCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    std::string name;
    // A function and not a finished Call, so the builder runs inside the test body and a failure
    // in it counts against its own row.
    std::function<Call()> build;
    std::string address;
    http::Method method;
    std::string body;
};

class Endpoints : public testing::TestWithParam<EndpointCase> {};

TEST_P(Endpoints, BuildAddressMethodAndBody) {
    const Call call = GetParam().build();
    EXPECT_EQ(call.address, GetParam().address);
    EXPECT_EQ(call.method, GetParam().method);
    EXPECT_EQ(call.body, GetParam().body);
    // The calls in this table need neither field; the upload fills both and has tests of its own
    // below.
    EXPECT_EQ(call.extraHeaders, "");
    EXPECT_EQ(call.byteBody, "");
}

const std::string kAgent = "http://svc.test/soft/lnl/lnldl/";
const std::string kPay = "http://svc.test/soft/lnl/pay/";
// The MD5 of "abc", the password given in both login rows: the body carries the digest, not the
// password.
const std::string kAbcDigest = "900150983cd24fb0d6963f7d28e17f72";
using enum http::Method;

// Values are encoded one by one, so an "&" inside a name or a remark becomes %26 and cannot start
// a new field. The chat text is encoded more heavily than the rest: even the letter b of its tag
// turns into %62. IncomeRecords widens the year "2024" to its first and last second.
// OverallConsumption names no user, and its body starts with "&". CreateOrder leaves out syye when
// its last argument is empty and appends it otherwise, as the two order rows show.
INSTANTIATE_TEST_SUITE_P(
    Table, Endpoints,
    testing::Values(
        EndpointCase{"Login", [] { return Login(kBase, "张三&x", "abc"); }, kAgent + "login.asp?verson=1.1",
                     Post, "username=%D5%C5%C8%FD%26x&password=" + kAbcDigest},
        EndpointCase{"UnreadCount", [] { return UnreadCount(kBase); }, kAgent + "dqxx.asp?verson=1.1", Get,
                     ""},
        EndpointCase{"RegionNames", [] { return RegionNames(kBase); }, kAgent + "cxqy.asp", Get, ""},
        EndpointCase{"RecommendedUsers", [] { return RecommendedUsers(kBase, 2, "DESC", 3, "2024"); },
                     kAgent + "xjdl.asp?page=2&paixu=DESC&dllx=3&shijian=2024", Get, ""},
        EndpointCase{"RecommendedUsersEncodesQuery",
                     [] { return RecommendedUsers(kBase, 1, "ASC", 1, "20&24"); },
                     kAgent + "xjdl.asp?page=1&paixu=ASC&dllx=1&shijian=20%2624", Get, ""},
        EndpointCase{"RegionalAgents", [] { return RegionalAgents(kBase, 1, "上海", "ASC", "2023"); },
                     kAgent + "qydl.asp", Post, "page=1&dlsj=%C9%CF%BA%A3&paixu=ASC&shijian=2023"},
        EndpointCase{"SetIdentity", [] { return SetIdentity(kBase, "李四", "11010519491231002X"); },
                     kAgent + "xgxx.asp", Post, "yhxm=%C0%EE%CB%C4&sfzh=11010519491231002X"},
        EndpointCase{"OpenTrial", [] { return OpenTrial(kBase, "u1"); }, kAgent + "ktqx.asp", Post,
                     "user=u1"},
        EndpointCase{"UserProducts", [] { return UserProducts(kBase, "u1"); }, kAgent + "cpcx.asp", Post,
                     "user=u1"},
        // A remark holding "&" and "=" stays one value.
        EndpointCase{"SetRemark", [] { return SetRemark(kBase, "u1", "a&bzuser=x"); }, kAgent + "bzdl.asp",
                     Post, "bzuser=u1&bzmc=a%26bzuser%3Dx"},
        EndpointCase{"UserConsumption", [] { return UserConsumption(kBase, "u1", 3, "DESC"); },
                     kAgent + "cxxf.asp", Post, "xf_user=u1&page=3&paixu=DESC"},
        EndpointCase{"OverallConsumption",
                     [] { return OverallConsumption(kBase, 1, "DESC", "2024-01-01", "2024-02-01"); },
                     kAgent + "cxxf.asp", Post, "&page=1&paixu=DESC&qssj=2024-01-01&jssj=2024-02-01"},
        EndpointCase{"IncomeRecords", [] { return IncomeRecords(kBase, "2024", "ASC", 2); },
                     kAgent + "zcmx.asp", Post,
                     "qsn=2024-01-01%2000%3A00%3A00&jsn=2024-12-31%2023%3A59%3A59&paixu=ASC&page=2"},
        EndpointCase{"MyInfo", [] { return MyInfo(kBase); }, kAgent + "myxx.asp", Get, ""},
        EndpointCase{"MyRegions", [] { return MyRegions(kBase, 4); }, kAgent + "cxqydl.asp?page=4", Get, ""},
        EndpointCase{"MyIdentity", [] { return MyIdentity(kBase); }, kAgent + "xmxx.asp", Get, ""},
        EndpointCase{"Avatar", [] { return Avatar(kBase, "3cd24fb0d6963f7d"); },
                     "http://svc.test/soft/lnl/lnl/lnlupload/upload/3cd24fb0d6963f7d.gif", Get, ""},
        EndpointCase{"MessageList", [] { return MessageList(kBase, 2); }, kAgent + "dxx.asp?page=2", Get, ""},
        EndpointCase{"MessageContent", [] { return MessageContent(kBase, "2024-05-01 12:00:00", "17"); },
                     kAgent + "dxxnr.asp?history_time=2024-05-01%2012%3A00%3A00&bianhao=17", Get, ""},
        EndpointCase{"NextUnreadMessage", [] { return NextUnreadMessage(kBase); },
                     kAgent + "dqxx.asp?page=1&verson=1.1", Get, ""},
        EndpointCase{"SendChatMessage",
                     [] { return SendChatMessage(kBase, "3cd24fb0d6963f7d", "<b>好</b>"); },
                     kAgent + "send_message.asp", Post,
                     "duixiang_md5=3cd24fb0d6963f7d&news_text=%3C%62%3E%BA%C3%3C%2F%62%3E"},
        EndpointCase{"UserDescription", [] { return UserDescription(kBase, "u1"); }, kPay + "user.asp", Post,
                     "username=u1"},
        EndpointCase{"PriceList", [] { return PriceList(kBase); }, kPay + "zxjg.asp", Get, ""},
        EndpointCase{"CreateOrder", [] { return CreateOrder(kBase, "u1", "0", "3", "80.00", ""); },
                     kPay + "zfb/pay.asp", Post, "username=u1&lx=0&addtime=3&jine=80.00"},
        EndpointCase{"CreateOrderWithBalance",
                     [] { return CreateOrder(kBase, "u1", "2", "12", "0.00", "80.00"); },
                     kPay + "zfb/pay.asp", Post, "username=u1&lx=2&addtime=12&jine=0.00&syye=80.00"},
        EndpointCase{"CreateTopUpOrder", [] { return CreateTopUpOrder(kBase, "u1", "0", "500"); },
                     kPay + "zfb/pay.asp", Post, "username=u1&lx=0&czje=500"},
        EndpointCase{"PaymentLogin", [] { return PaymentLogin(kBase, "u1", "abc"); }, kPay + "zfb/login.asp",
                     Post, "username=u1&password=" + kAbcDigest},
        EndpointCase{"SmsTopUp", [] { return SmsTopUp(kBase, "10", "100"); }, kAgent + "zjdx.asp", Post,
                     "jine=10&addsum=100"}),
    [](const testing::TestParamInfo<EndpointCase>& info) { return info.param.name; });

// What changes something at the service is marked so, and only that: such a call is never repeated
// for the agent, and an order or a purchase also never goes out twice on a reused connection.
TEST(Endpoints, ChangesAreMarked) {
    struct Case {
        const char* name;
        Call call;
        bool changes;
        bool sendOnce;
    };
    // The two marks form three steps: reads and logins carry neither, ordinary changes carry only
    // the first, and the calls for orders and top-ups carry both. The method does not decide it:
    // UserProducts and UserConsumption are POSTs and still count as reads. A new endpoint that
    // changes something belongs here with its marks.
    const Case cases[] = {
        {"Login", Login(kBase, "a", "b"), false, false},
        {"PaymentLogin", PaymentLogin(kBase, "a", "b"), false, false},
        {"RegionalAgents", RegionalAgents(kBase, 1, "r", "ASC", "2024"), false, false},
        {"UserProducts", UserProducts(kBase, "u1"), false, false},
        {"UserConsumption", UserConsumption(kBase, "u1", 1, "DESC"), false, false},
        {"MessageContent", MessageContent(kBase, "t", "1"), false, false},
        {"UserDescription", UserDescription(kBase, "u1"), false, false},
        {"SetIdentity", SetIdentity(kBase, "n", "i"), true, false},
        {"OpenTrial", OpenTrial(kBase, "u1"), true, false},
        {"SetRemark", SetRemark(kBase, "u1", "r"), true, false},
        {"SendChatMessage", SendChatMessage(kBase, "r", "<b>x</b>"), true, false},
        {"UploadChatPicture", UploadChatPicture(kBase, "a.jpg", "jpeg"), true, false},
        {"CreateOrder", CreateOrder(kBase, "u1", "0", "3", "80.00", ""), true, true},
        {"CreateTopUpOrder", CreateTopUpOrder(kBase, "u1", "0", "500"), true, true},
        {"SmsTopUp", SmsTopUp(kBase, "10", "100"), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call.changes, c.changes) << c.name;
        EXPECT_EQ(c.call.sendOnce, c.sendOnce) << c.name;
    }
}

// Every POST (the login, orders, uploads, messages, remarks, top-ups) follows no redirect; a read
// follows three on its own scheme and host.
TEST(Endpoints, RedirectsFollowedPerCall) {
    struct Case {
        const char* name;
        Call call;
        int hops;
    };
    // UserProducts shows that the method alone is enough: it changes nothing, yet as a POST it
    // gets 0 hops. The four GET rows get 3.
    const Case cases[] = {
        {"Login", Login(kBase, "a", "b"), 0},
        {"PaymentLogin", PaymentLogin(kBase, "a", "b"), 0},
        {"CreateOrder", CreateOrder(kBase, "u1", "0", "3", "80.00", "10.00"), 0},
        {"CreateTopUpOrder", CreateTopUpOrder(kBase, "u1", "0", "500"), 0},
        {"SmsTopUp", SmsTopUp(kBase, "10", "100"), 0},
        {"SetRemark", SetRemark(kBase, "u1", "r"), 0},
        {"SetIdentity", SetIdentity(kBase, "n", "i"), 0},
        {"OpenTrial", OpenTrial(kBase, "u1"), 0},
        {"SendChatMessage", SendChatMessage(kBase, "r", "x"), 0},
        {"UploadChatPicture", UploadChatPicture(kBase, "a.jpg", "jpeg"), 0},
        {"UserProducts", UserProducts(kBase, "u1"), 0},
        {"MyInfo", MyInfo(kBase), 3},
        {"PriceList", PriceList(kBase), 3},
        {"Avatar", Avatar(kBase, "k"), 3},
        {"MessageList", MessageList(kBase, 1), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(RedirectsOf(c.call).maxHops, c.hops) << c.name;
    // A GET that changes something would follow none either.
    Call changingRead = MyInfo(kBase);
    // Only this flag differs from the MyInfo row above, which gives 3, so the drop to 0 comes from
    // the mark and not from the method.
    changingRead.changes = true;
    EXPECT_EQ(RedirectsOf(changingRead).maxHops, 0);
}

TEST(Endpoints, PasswordDigestIsOfTheGbkBytes) {
    const Call call = Login(kBase, "a", "密码");
    EXPECT_EQ(call.body, "username=a&password=" + Md5Hex("密码"));
    // The line above has Md5Hex on its expected side as well and would also hold if the digest
    // were empty on both; the length rules that out.
    EXPECT_EQ(Md5Hex("密码").size(), 32u);
}

TEST(Endpoints, UploadIsTheMultipartFormTheServiceExpects) {
    // The picture holds a NUL byte in the middle. The explicit length 5 keeps the two bytes after
    // it, which a string built from the bare literal would lose.
    const Call call =
        UploadChatPicture(kBase, "3cd24fb0d6963f7d/tmp/图.jpg", std::string("\xFF\xD8\0\xFF\xD9", 5));
    EXPECT_EQ(call.address, "http://svc.test/soft/lnl/lnl/lnlupload/upchat.asp");
    EXPECT_EQ(call.method, http::Method::Post);
    EXPECT_EQ(call.body, "");
    // The blank after the boundary is part of the expected header, as the comparison is exact.
    EXPECT_EQ(call.extraHeaders,
              "Content-Type: multipart/form-data; boundary=----------Ef1ei4ae0ei4Ef1gL6Ef1cH2cH2gL6 ");
    // The name is handed over as UTF-8 and must arrive in GBK, where its one Chinese character is
    // CD BC; the folders in front of it stay.
    const std::string name = "3cd24fb0d6963f7d/tmp/\xCD\xBC.jpg";
    // Two dashes longer than the boundary in the header: multipart puts "--" before the boundary
    // on each separating line, and another "--" after it on the closing one.
    const std::string delimiter = "------------Ef1ei4ae0ei4Ef1gL6Ef1cH2cH2gL6";
    // Two parts are expected, first the name as a plain field, then the file with the same name in
    // its head. The picture's bytes go in unchanged, the NUL included.
    EXPECT_EQ(call.byteBody, delimiter + "\r\n" +
                                 "Content-Disposition: form-data; name=\"Filename\"\r\n"
                                 "\r\n" +
                                 name + "\r\n" + delimiter + "\r\n" +
                                 "Content-Disposition: form-data; name=\"filedata\"; filename=\"" + name +
                                 "\"\r\n"
                                 "Content-Type: application/octet-stream\r\n"
                                 "\r\n" +
                                 std::string("\xFF\xD8\0\xFF\xD9", 5) + "\r\n" + delimiter + "--\r\n");
}

// Found by fuzzing: a quote in the name ended the file name early, a CR LF split the part's head.
// They travel escaped in the file name; the name part keeps the name as it is.
TEST(Endpoints, UploadFileNameCannotBreakItsPartHead) {
    // Holds both things that could end the file name too soon: a quote, and a line break followed
    // by what looks like a header of its own.
    const std::string name = "3cd24fb0d6963f7d/tmp/a\"b\r\nContent-Type: text/html\r\n.jpg";
    const std::string body = UploadChatPicture(kBase, name, "\xFF\xD8\xFF").byteBody;
    // In this part the name is content, after the blank line that ends the head, so quotes and
    // line breaks do no harm to the structure and stay unescaped.
    EXPECT_NE(body.find("name=\"Filename\"\r\n\r\n" + name + "\r\n"), std::string::npos);
    // The quote becomes %22 and each CR LF becomes %0D%0A, so the inner "Content-Type: text/html"
    // stays text within the quoted file name. The search runs in one piece from the file name to
    // the picture's bytes, which proves that the genuine type line follows directly and nothing
    // has slipped in between.
    EXPECT_NE(body.find("; filename=\"3cd24fb0d6963f7d/tmp/a%22b%0D%0AContent-Type: text/html%0D%0A.jpg\"\r\n"
                        "Content-Type: application/octet-stream\r\n\r\n\xFF\xD8\xFF\r\n"),
              std::string::npos)
        << body;
}

TEST(Endpoints, ShownAddresses) {
    EXPECT_EQ(DownloadPageAddress(kBase), "http://svc.test/list.asp?classid=26");
    EXPECT_EQ(ChatPictureAddress(kBase, "ab.jpg"), "http://svc.test/soft/lnl/lnl/lnlupload/chat/ab.jpg");
    EXPECT_EQ(PromotionLink(kBase, "3cd24fb0d6963f7d"), "http://svc.test/m.asp?m=3cd24fb0d6963f7d");
    // The user name appears twice, behind a fixed label in body and alone in param, and both times
    // its "&" must be %26; left bare, it would cut the value short and begin another parameter.
    EXPECT_EQ(WeChatPayAddress(kBase, "1700000000cdeabcd", "u1&x", "50"),
              "http://svc.test/soft/lnl/pay/wxpay/NATIVE.asp?out_trade_no=1700000000cdeabcd"
              "&body=%D5%CB%BA%C5%B3%E4%D6%B5-u1%26x&param=u1%26x&total_fee=50");
}

TEST(Endpoints, AgentWebPageLiesAtTheSiteRoot) {
    // Scheme, host and port are kept and any path is dropped: "/app/v1/" vanishes while ":8080"
    // stays. The last case has no slash after the host, so the result must not depend on finding
    // one.
    EXPECT_EQ(AgentWebPage("http://svc.test/"), "http://svc.test/lnldl/");
    EXPECT_EQ(AgentWebPage("https://svc.test:8080/app/v1/"), "https://svc.test:8080/lnldl/");
    EXPECT_EQ(AgentWebPage("http://svc.test"), "http://svc.test/lnldl/");
}

}  // namespace
}  // namespace core::protocol
