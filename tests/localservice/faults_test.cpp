/*
 * Switches faults on in the local service, through its admin addresses or its command line, and
 * checks what the client's request layer and parsers make of broken, slow or redirected replies. A
 * fault stays on its page until it is replaced, set to none, cleared or reset, so a test that
 * needs a good reply afterwards has to end it first. The same fixture covers the reset, the
 * sessions switch and the request counter. The later classes start the service with flags of their
 * own, for faults that hold from the start and for extra seeded users.
 */
#include <chrono>

#include "core/protocol/endpoints.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

// The page that protocol::MyInfo requests, so a fault set on this path meets the MyInfo calls
// below.
constexpr std::string_view kMyInfo = "soft/lnl/lnldl/myxx.asp";

class FaultsTest : public ServiceTest {
  protected:
    // Without a session MyInfo is answered with 请先登录, so every test of this class starts logged
    // in, and those that end the sessions log in again.
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
    void SetFault(std::string_view path, std::string_view kind, std::string_view arg = {}) {
        // Insists that the service took the switch; tests of refused switches call Get themselves.
        ASSERT_EQ(Get(service().FaultAddress(path, kind, arg)), "OK");
    }
    core::http::Response MyInfo() { return protocol::SendDetailed(protocol::MyInfo(base())); }
};

TEST_F(FaultsTest, EachKindBreaksTheReplyItsWay) {
    struct Case {
        std::string kind;
        bool transportError;
        long status;
        protocol::ReplyKind record;  // a broken reply is no answer; the error page is the service's text
    };
    // After drop there is no status at all, but truncate and oversize still report 200. The status
    // alone therefore does not show that a reply is whole; ok() has to be asked.
    const std::vector<Case> cases = {{"drop", true, 0, protocol::ReplyKind::NoAnswer},
                                     {"truncate", true, 200, protocol::ReplyKind::NoAnswer},
                                     {"oversize", true, 200, protocol::ReplyKind::NoAnswer},
                                     {"http500", false, 500, protocol::ReplyKind::Message}};
    for (const auto& c : cases) {
        // Each fault replaces the one before it on the same page, so nothing needs clearing
        // between the cases.
        SetFault(kMyInfo, c.kind);
        const auto reply = MyInfo();
        EXPECT_EQ(!reply.ok(), c.transportError) << c.kind << " " << reply.error;
        EXPECT_EQ(reply.status, c.status) << c.kind;
        EXPECT_EQ(protocol::ReadRecord(reply, 4).kind, c.record) << c.kind;
        if (c.kind == "http500") {
            EXPECT_NE(protocol::ReadText(reply.body).find("500 - 内部服务器错误"), std::string::npos);
        }
    }
    SetFault(kMyInfo, "none");
    EXPECT_TRUE(protocol::ReadRecord(MyInfo(), 4).HasValue());
}

TEST_F(FaultsTest, InvalidGbkBytesComeBeforeTheRealReply) {
    SetFault(kMyInfo, "badgbk");
    const std::string body = MyInfo().body;
    EXPECT_EQ(body.substr(0, 4), std::string("\x80\xFF\x81\x7F", 4));
    const auto fields = protocol::ReadFields(body);
    // The bad bytes hold no comma, so they only lengthen the first field: there are still four,
    // and the real text with its 20% follows the replacement characters.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_NE(fields[0].find("\xEF\xBF\xBD"), std::string::npos) << "decoded as replacement characters";
    EXPECT_NE(fields[0].find("20%"), std::string::npos);
}

TEST_F(FaultsTest, AReplyFaultAnswersItsTextInGbk) {
    SetFault(kMyInfo, "reply", "<img src=\"/dev/zero\">,测试=1%,0.00,0");
    const auto reply = MyInfo();
    EXPECT_EQ(reply.status, 200);
    // The argument is given in UTF-8 and comes back in GBK, two bytes for each character of 测试,
    // while the markup and the signs pass unchanged.
    EXPECT_EQ(reply.body, "<img src=\"/dev/zero\">,\xB2\xE2\xCA\xD4=1%,0.00,0");
    SetFault(kMyInfo, "none");
    EXPECT_EQ(protocol::ReadFields(MyInfo().body).size(), 4u);
}

TEST_F(FaultsTest, DelayStillAnswers) {
    SetFault(kMyInfo, "delay", "300");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(protocol::ReadRecord(MyInfo(), 4).HasValue());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(FaultsTest, TrickleSendsTheWholeReplyAByteAtATime) {
    const std::string whole = MyInfo().body;
    SetFault(kMyInfo, "trickle", "20");
    const auto start = std::chrono::steady_clock::now();
    const auto reply = MyInfo();
    EXPECT_TRUE(reply.ok()) << reply.error;
    EXPECT_EQ(reply.body, whole);
    // Each byte costs at least 20 ms, so a reply of 30 bytes would take 600 ms or more.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20) * whole.size());
}

// A reply that never stalls but trickles for longer than a request may take is cut off at the limit.
TEST_F(FaultsTest, TricklingReplyEndsAtTheWholeRequestLimit) {
    EXPECT_EQ(core::http::kWholeRequestLimit, std::chrono::seconds(60));
    const std::size_t size = MyInfo().body.size();
    // More than 10 bytes at 100 ms each take over a second, twice the limit set below, so the cut
    // falls in the middle of the reply.
    ASSERT_GT(size, 10u);
    SetFault(kMyInfo, "trickle", "100");  // the whole reply would take over a second
    core::http::SetWholeRequestLimitForTesting(std::chrono::milliseconds(500));
    const auto start = std::chrono::steady_clock::now();
    const auto reply = MyInfo();
    const auto took = std::chrono::steady_clock::now() - start;
    // The short limit outlasts the request it was set for. It is lifted here, or the request at
    // the end of this test and those of later tests would be cut off too.
    core::http::SetWholeRequestLimitForTesting({});
    EXPECT_FALSE(reply.ok());
    EXPECT_TRUE(reply.body.empty()) << "no part of the reply is kept";
    EXPECT_LT(took, std::chrono::milliseconds(100) * size);
    // The lower bound shows that the limit ended the request and not an early failure; 450 in
    // place of 500 allows for coarse timers.
    EXPECT_GE(took, std::chrono::milliseconds(450));
    SetFault(kMyInfo, "none");
    EXPECT_TRUE(protocol::ReadRecord(MyInfo(), 4).HasValue()) << "the next request is whole again";
}

TEST_F(FaultsTest, StarAppliesToEveryPageButTheSwitch) {
    SetFault("*", "http500");
    EXPECT_EQ(MyInfo().status, 500);
    EXPECT_EQ(protocol::SendDetailed(protocol::UnreadCount(base())).status, 500);
    // The star leaves the admin address working; otherwise the fault could not be taken off again.
    EXPECT_EQ(Get(service().ClearFaultsAddress()), "OK");
    EXPECT_EQ(MyInfo().status, 200);
    // A kind the service does not know is refused, not stored.
    EXPECT_NE(Get(service().FaultAddress(kMyInfo, "explode")), "OK");
}

// A redirect fault lets the page act and then points its answer elsewhere, the page's body kept.
TEST_F(FaultsTest, ARedirectAnswersAfterThePageActed) {
    const std::string target = base() + "elsewhere.asp";
    // The argument is the status, a colon and the full address to send the client to.
    SetFault(kMyInfo, "redirect", "307:" + target);
    std::string head;
    // Not following the redirect keeps the 307 itself as the result, and the collected headers let
    // the test see its Location.
    const auto raw =
        core::http::Perform(base() + std::string(kMyInfo), {.headersOut = &head, .noRedirect = true});
    EXPECT_EQ(raw.status, 307);
    EXPECT_NE(head.find("Location: " + target + "\r\n"), std::string::npos) << head;
    EXPECT_EQ(protocol::ReadFields(raw.body).size(), 4u) << "the page's own reply";

    // The purchase is made, and the client, which follows no redirect of a change, says so.
    const long before = protocol::ReadInteger(protocol::ReadFields(raw.body).at(3));
    // The redirect points back at the purchase page itself. A client that followed it would buy
    // again, and the count below would rise by 2000 instead of 1000.
    SetFault("soft/lnl/lnldl/zjdx.asp", "redirect", "308:" + base() + "soft/lnl/lnldl/zjdx.asp");
    const auto bought = protocol::SendDetailed(protocol::SmsTopUp(base(), "100", "1000"));
    EXPECT_TRUE(bought.redirected());
    EXPECT_EQ(bought.status, 308);
    SetFault(kMyInfo, "none");
    EXPECT_EQ(protocol::ReadInteger(protocol::ReadRecord(MyInfo(), 4).value.at(3)), before + 1000);

    // Refused are an empty argument, a status without an address, a status that is no redirect, an
    // ftp address and a relative one.
    for (const char* bad : {"", "307", "200:", "200:http://x/", "307:ftp://x/", "307:/relative"})
        EXPECT_NE(Get(service().FaultAddress(kMyInfo, "redirect", bad)), "OK") << bad;
}

// A fault for one page of a list meets the requests for that page only, by query or by form.
TEST_F(FaultsTest, APageFaultMeetsThatPageOnly) {
    constexpr std::string_view kXjdl = "soft/lnl/lnldl/xjdl.asp";
    // The page number is appended to the switch's own address; without it the fault would meet all
    // pages of the list.
    ASSERT_EQ(Get(service().FaultAddress(kXjdl, "http500") + "&page=2"), "OK");
    for (int page : {1, 2, 3}) {
        EXPECT_EQ(protocol::SendDetailed(protocol::RecommendedUsers(base(), page, "DESC", 1, "")).status,
                  page == 2 ? 500 : 200)
            << page;
    }
    // The page has to be a number and not negative, or the switch is refused.
    EXPECT_NE(Get(service().FaultAddress(kXjdl, "http500") + "&page=x"), "OK");
    EXPECT_NE(Get(service().FaultAddress(kXjdl, "http500") + "&page=-1"), "OK");
}

// One service can serve several tests: the reset puts back what the tests changed.
TEST_F(FaultsTest, ResetPutsTheServiceBackAsItStarted) {
    const auto startInfo = protocol::ReadRecord(MyInfo(), 4);
    const auto startUsers = AllUsers(1);
    ASSERT_TRUE(startInfo.HasValue());
    // A purchase, a remark, an identity and a fault give the reset something of each kind to undo.
    // The 12 bytes compared are the four characters of 购买成功, three bytes each in UTF-8.
    ASSERT_EQ(SendText(protocol::SmsTopUp(base(), "100", "1000")).substr(0, 12), "购买成功");
    ASSERT_EQ(SendText(protocol::SetRemark(base(), startUsers.at(0)[7], "重置前")), "OK");
    ASSERT_EQ(SendText(protocol::SetIdentity(base(), "张三", "11010119900307451X")), "OK");
    SetFault("soft/lnl/lnldl/cxqy.asp", "http500");

    ASSERT_TRUE(service().Reset());
    EXPECT_EQ(SendText(protocol::MyInfo(base())), "请先登录") << "every session ended";
    // This request goes to the page that was just given the http500 fault, so a 200 shows that the
    // fault went with the reset.
    EXPECT_EQ(protocol::SendDetailed(protocol::RegionNames(base())).status, 200) << "the fault is gone";
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    EXPECT_EQ(protocol::ReadRecord(MyInfo(), 4).value, startInfo.value);
    EXPECT_EQ(AllUsers(1), startUsers);
    EXPECT_EQ(SendText(protocol::SetIdentity(base(), "李四", "110101199003074514")), "OK");
}

// The sessions switch is a restart as the clients see it: every session ends, the data stay.
TEST_F(FaultsTest, DroppingSessionsEndsThemAndKeepsTheData) {
    // The purchase makes the data differ from the seeded state, so a switch that also put the data
    // back would show in the last comparison.
    ASSERT_EQ(SendText(protocol::SmsTopUp(base(), "100", "1000")).substr(0, 12), "购买成功");
    const auto before = protocol::ReadRecord(MyInfo(), 4);
    ASSERT_TRUE(before.HasValue());
    EXPECT_EQ(Get(base() + "__admin/sessions"), "bad sessions switch: clear=1");
    ASSERT_TRUE(service().DropSessions());
    EXPECT_EQ(SendText(protocol::MyInfo(base())), "请先登录");
    // This page answers in UTF-8, unlike MyInfo, so its text is read without the GBK conversion.
    EXPECT_EQ(protocol::ReadUtf8Text(protocol::Send(protocol::OpenTrial(base(), "x"))), "请先登录");
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    EXPECT_EQ(protocol::ReadRecord(MyInfo(), 4).value, before.value);
}

// The loopback counter page: requests per page, the query left out, until cleared.
TEST_F(FaultsTest, RequestsAreCountedPerPage) {
    const std::string counter = base() + "__admin/requests?path=";
    const auto count = [&](std::string_view path) { return Get(counter + std::string(path)); };
    // The login in SetUp has already been counted, so the counter is cleared before the test's own
    // requests.
    EXPECT_EQ(Get(base() + "__admin/requests?clear=1"), "OK");
    EXPECT_EQ(count(kMyInfo), "0");
    MyInfo();
    MyInfo();
    protocol::Send(protocol::RecommendedUsers(base(), 2, "ASC", 1, ""));
    EXPECT_EQ(count(kMyInfo), "2");
    // A leading slash makes no difference to the path, and the request counts although it carried
    // a page number.
    EXPECT_EQ(count("/soft/lnl/lnldl/xjdl.asp"), "1");
    EXPECT_EQ(count("soft/lnl/lnldl/dqxx.asp"), "0");
    EXPECT_EQ(Get(base() + "__admin/requests?clear=1"), "OK");
    EXPECT_EQ(count(kMyInfo), "0");
}

// Built on ServiceTest and not on FaultsTest, whose SetUp logs in: here the login page itself is
// the one that drops.
class FaultFlagTest : public ServiceTest {
  protected:
    FaultFlagTest() : ServiceTest({"--fault", "soft/lnl/lnldl/login.asp=drop"}) {}
};

TEST_F(FaultFlagTest, CommandLineSwitchIsOnFromTheStartAndAfterAReset) {
    // The first pass sees the service as started, the second after a reset, which has to bring the
    // command line's fault back and not just clear all faults.
    for (const bool reset : {false, true}) {
        if (reset) {
            ASSERT_TRUE(service().Reset());
        }
        const auto reply = protocol::SendDetailed(protocol::Login(base(), "daili001", "lnl123456"));
        EXPECT_FALSE(reply.ok()) << reset;
        EXPECT_TRUE(reply.body.empty()) << reset;
    }
}

// A reply's text may hold "=" and ":" of its own.
class ReplyFlagTest : public ServiceTest {
  protected:
    // The first "=" ends the path and the first ":" ends the kind; the later ones, in the link and
    // in b:c, belong to the text.
    ReplyFlagTest() : ServiceTest({"--fault", "soft/lnl/lnldl/myxx.asp=reply:<a href=x>b:c</a>"}) {}
};

TEST_F(ReplyFlagTest, TheTextRunsToTheEndOfTheSwitch) {
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    EXPECT_EQ(protocol::SendDetailed(protocol::MyInfo(base())).body, "<a href=x>b:c</a>");
}

// More direct users make more pages of the first agent's list; the other agents keep theirs.
class MoreUsersTest : public ServiceTest {
  protected:
    MoreUsersTest() : ServiceTest({"--more-users", "974"}) {}
};

TEST_F(MoreUsersTest, AThousandDirectUsersMakeAHundredPages) {
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    const auto page =
        protocol::ReadList(protocol::SendDetailed(protocol::RecommendedUsers(base(), 1, "DESC", 2, "")), 7);
    EXPECT_EQ(page.value.totalPages, 100);
    const auto last =
        protocol::ReadList(protocol::SendDetailed(protocol::RecommendedUsers(base(), 100, "DESC", 2, "")), 7);
    // A full last page makes 100 pages of ten, or 1000 users: 974 from the flag and 26 that are
    // seeded without it.
    EXPECT_EQ(last.value.rows.size(), 10u);
    ASSERT_EQ(LoginAs(1), "登录成功daili002");
    EXPECT_EQ(
        protocol::ReadList(protocol::SendDetailed(protocol::RecommendedUsers(base(), 1, "DESC", 2, "")), 7)
            .value.totalPages,
        1);
}

// The more users are a seeding step of their own: every record the other steps make is as it is
// without them, the first agent's purchases and messages, the second agent's users, purchases
// and messages, whatever the steps drew before or after.
std::vector<std::string> RecordsOfEveryStep(const lnldl::testing::ServiceProcess& service) {
    // Gathers the replies in a fixed order, each agent's login first, so that two services can be
    // compared reply by reply.
    std::vector<std::string> replies;
    for (int agent = 0; agent < 2; ++agent) {
        const auto& login = service.agents().at(static_cast<std::size_t>(agent));
        replies.push_back(protocol::ReadText(
            protocol::Send(protocol::Login(service.baseUrl(), login.account, login.password))));
        // Walks the purchases until the service says there are no more; the bound keeps the loop
        // finite if it never does.
        for (int page = 1; page < 100; ++page) {
            const std::string bought = protocol::Send(
                protocol::OverallConsumption(service.baseUrl(), page, "DESC", "2000-01-01", "2999-12-31"));
            if (bought == "没有更多数据了") break;
            replies.push_back(bought);
        }
        replies.push_back(protocol::Send(protocol::MessageList(service.baseUrl(), 1)));
        // The first agent's user list is left out, because the extra users belong to him and it
        // would differ.
        if (agent == 1) {
            replies.push_back(
                protocol::Send(protocol::RecommendedUsers(service.baseUrl(), 1, "DESC", 1, "")));
        }
    }
    return replies;
}

TEST_F(MoreUsersTest, TheOtherStepsRecordsStayAsTheyAreWithout) {
    const std::vector<std::string> with = RecordsOfEveryStep(service());
    const lnldl::testing::ServiceProcess without(lnldl::testing::ServiceProcess::Options{true, {}});
    // Both services are asked through one cookie store, so it is emptied to start the second round
    // without the first one's session.
    core::http::ClearCookieStore();
    const std::vector<std::string> plain = RecordsOfEveryStep(without);
    // Logins, message lists and the one user list make five replies, so more than six means that
    // at least two pages of purchases were compared.
    ASSERT_GT(plain.size(), 6u);
    EXPECT_EQ(plain.front(), "登录成功daili001");
    EXPECT_EQ(with, plain);
}

}  // namespace
}  // namespace localservice_test
