/*
 * Exercises the pages that are opened in a browser: the fixed pages, registration through a
 * promotion link and the WeChat payment page. Forms are posted straight to the page's address, and
 * their effect is then checked with the client's own requests after logging in as an agent.
 */
#include "core/digest.h"
#include "core/number.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/form.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "core/protocol/promotion_endpoints.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

using BrowserPagesTest = ServiceTest;

TEST_F(BrowserPagesTest, FixedPagesAreGbkHtml) {
    for (const std::string& address :
         {protocol::DownloadPageAddress(base()), protocol::AgentWebPage(base())}) {
        const std::string page = protocol::ReadText(Get(address));
        EXPECT_NE(page.find("charset=gbk"), std::string::npos) << address;
        EXPECT_NE(page.find("澜鹭代理"), std::string::npos) << address;
    }
}

// A new user registers through the agent's promotion link and lands in his list.
TEST_F(BrowserPagesTest, PromotionLinkRegistersAUserUnderTheAgent) {
    // The link names the agent by the short MD5 of his account. The service finds him from it and
    // shows his name, and it refuses a sum that matches nobody.
    const std::string link = protocol::PromotionLink(base(), core::ShortMd5("daili001"));
    EXPECT_NE(protocol::ReadText(Get(link)).find("推荐人：daili001"), std::string::npos);
    const std::string form = protocol::Form()
                                 .Add("account", "新用户甲")
                                 .Add("password", "secret1")
                                 .Add("mobile", "13311112222")
                                 .text();
    EXPECT_NE(PostForm(link, form).find("注册成功"), std::string::npos);
    // The same form a second time is refused, because the account and the mobile number are now
    // taken.
    EXPECT_NE(PostForm(link, form).find("账号或手机号已被注册"), std::string::npos);
    EXPECT_NE(PostForm(link, protocol::Form().Add("account", "a<b").Add("password", "secret1").text())
                  .find("只能包含"),
              std::string::npos);
    EXPECT_NE(
        protocol::ReadText(Get(protocol::PromotionLink(base(), "0000000000000000"))).find("推广链接无效"),
        std::string::npos);

    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    // The newest user stands first, so row 0 is the one just registered.
    const auto newest = Users(2).value.rows.at(0);
    EXPECT_EQ(newest[0], "新用户甲");
    EXPECT_EQ(newest[4], "13311112222");
    EXPECT_EQ(protocol::ReadInteger(Send(protocol::UnreadCount(base()))), 4) << "the agent is told";
    // The mobile number also serves as a login name; the reply gives the account it belongs to.
    EXPECT_EQ(SendText(protocol::Login(base(), "13311112222", "secret1")), "登录成功新用户甲");
}

TEST_F(BrowserPagesTest, WeChatPageCreditsTheTopUpOnce) {
    ASSERT_EQ(LoginAs(1), "登录成功daili002");
    // Asks the service anew at each call and reads the third field of the reply, so the calls
    // before and after the payment can be compared.
    auto balance = [&] {
        return core::ReadNumber(protocol::ReadRecord(SendDetailed(protocol::MyInfo(base())), 4).value.at(2));
    };
    const double before = balance();
    const std::string address = protocol::WeChatPayAddress(base(), "17000000000010002", "daili002", "100");
    const std::string page = protocol::ReadText(Get(address));
    EXPECT_NE(page.find("账号充值-daili002"), std::string::npos);
    // The form is posted to the page without its query, since the order number, account and amount
    // travel in the form itself.
    const std::string pay = address.substr(0, address.find('?'));
    const std::string form = "out_trade_no=17000000000010002&param=daili002&total_fee=100";
    EXPECT_NE(PostForm(pay, form).find("支付成功"), std::string::npos);
    // The same order number again is answered as already paid and adds nothing. Were it credited
    // twice, the balance below would be up by 240 and not 120.
    EXPECT_NE(PostForm(pay, form).find("已支付"), std::string::npos);
    EXPECT_TRUE(core::NearlyEqual(balance(), before + 120)) << "100 paid, 20 bonus";
}

}  // namespace
}  // namespace localservice_test
