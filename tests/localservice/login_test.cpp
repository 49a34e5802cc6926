#include "core/protocol/endpoints.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

using LoginTest = ServiceTest;

TEST_F(LoginTest, AcceptsAccountOrMobileAndRefusesWrongPasswords) {
    struct Case {
        std::string account, password, expected;
    };
    const auto& agent = service().agents().at(0);
    const std::vector<Case> cases = {
        {agent.account, agent.password, "登录成功daili001"},
        {"13800000001", agent.password, "登录成功daili001"},
        {agent.account, agent.password + "x", "账号或密码错误，请重新输入"},
        {"没有这个人", agent.password, "账号或密码错误，请重新输入"},
        {"", "", "账号或密码错误，请重新输入"},
    };
    // The account and the mobile number must lead to the same agent, so both accepted rows expect
    // daili001. A wrong password and an unknown account get the same text, so the reply does not
    // tell whether an account exists.
    for (const auto& c : cases) {
        EXPECT_EQ(SendText(protocol::Login(base(), c.account, c.password)), c.expected) << c.account;
    }
}

TEST_F(LoginTest, FrozenUserIsRefused) {
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    std::string frozen;
    for (const auto& row : AllUsers(1)) {
        // Column 1 holds "1" for a frozen user and column 0 the account; with several frozen users
        // the last one is taken.
        if (row[1] == "1") frozen = row[0];
    }
    ASSERT_FALSE(frozen.empty()) << "the demo data hold frozen users";
    EXPECT_EQ(SendText(protocol::Login(base(), frozen, "123456")), "账号已冻结，请联系客服");
}

// Every agent page answers a message, not a list, until the login.
TEST_F(LoginTest, PagesWithoutSessionAnswerLoginFirst) {
    const std::vector<protocol::Call> calls = {
        protocol::UnreadCount(base()),
        protocol::RegionNames(base()),
        protocol::RecommendedUsers(base(), 1, "DESC", 1, "2024"),
        protocol::RegionalAgents(base(), 1, "", "DESC", "2024"),
        protocol::SetIdentity(base(), "张三", "110101199003074514"),
        protocol::UserProducts(base(), "x"),
        protocol::SetRemark(base(), "x", "y"),
        protocol::UserConsumption(base(), "x", 1, "DESC"),
        protocol::OverallConsumption(base(), 1, "DESC", "2024-01-01", "2024-12-31"),
        protocol::IncomeRecords(base(), "2024", "DESC", 1),
        protocol::MyInfo(base()),
        protocol::MyRegions(base(), 1),
        protocol::MyIdentity(base()),
        protocol::MessageList(base(), 1),
        protocol::NextUnreadMessage(base()),
        protocol::SendChatMessage(base(), "3cd24fb0d6963f7d", "hi"),
        protocol::UploadChatPicture(base(), "a.jpg", "\xFF\xD8\xFF"),
        protocol::UserDescription(base(), "daili001"),
        protocol::PriceList(base()),
        protocol::CreateTopUpOrder(base(), "daili001", "0", "100"),
        protocol::PaymentLogin(base(), "daili001", "lnl123456"),
        protocol::SmsTopUp(base(), "100", "1000"),
    };
    for (const auto& call : calls) {
        const std::string reply = Send(call);
        EXPECT_EQ(protocol::ReadText(reply), "请先登录") << call.address;
        // The raw reply is searched too: an escaped line break in it would make it look like a
        // list.
        EXPECT_EQ(reply.find("<br \\/>"), std::string::npos) << call.address;
    }
    // This answer is read as UTF-8, so it cannot join the loop above, which decodes with ReadText.
    EXPECT_EQ(protocol::ReadUtf8Text(Send(protocol::OpenTrial(base(), "x"))), "请先登录");
}

TEST_F(LoginTest, LoginStartsASessionAndAnotherLoginReplacesIt) {
    ASSERT_EQ(LoginAs(1), "登录成功daili002");
    EXPECT_EQ(protocol::ReadRecord(SendDetailed(protocol::MyIdentity(base())), 2).value,
              (protocol::Fields{"李娜", "110101199003074514"}));
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    EXPECT_EQ(SendText(protocol::MyIdentity(base())), "未设置身份信息");
}

TEST_F(LoginTest, UnreadCountOfTheDemoAgent) {
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    EXPECT_EQ(protocol::ReadInteger(Send(protocol::UnreadCount(base()))), 3);
}

class OutdatedClientTest : public ServiceTest {
  protected:
    OutdatedClientTest() : ServiceTest({"--min-version", "1.2"}) {}
};

TEST_F(OutdatedClientTest, UnreadCountAsksForAnUpgrade) {
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    // The same agent has 3 unread messages without the version option; here -1 takes the place of
    // the count.
    EXPECT_EQ(protocol::ReadInteger(Send(protocol::UnreadCount(base()))), -1);
    // The next unread message is still served to the old client.
    EXPECT_GT(protocol::ReadBars(Send(protocol::NextUnreadMessage(base()))).size(), 3u);
}

}  // namespace
}  // namespace localservice_test
