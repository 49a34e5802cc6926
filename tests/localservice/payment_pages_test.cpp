// The demo payment pages stand in for a payment provider: they pay only an order that exists, once,
// for its amount and its account, and only from the machine the service runs on.
#include "core/number.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "localservice/router.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

TEST(PaymentPages, OnlyTheServicesOwnMachinePays) {
    struct Case {
        std::string remote, local;
        bool same;
    };
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.2", "127.0.0.1", true},
        {"::1", "::1", true},
        {"::ffff:127.0.0.1", "::ffff:127.0.0.1", true},
        {"192.168.1.5", "192.168.1.5", true},
        {"192.168.1.9", "192.168.1.5", false},
        {"10.0.0.7", "127.0.0.1", false},
        {"", "", false},
        {"::ffff:192.168.1.9", "::ffff:192.168.1.5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localservice::FromSameMachine(c.remote, c.local), c.same) << c.remote;
}

class PaymentPagesTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(1), "登录成功daili002"); }

    double Balance() {
        return core::ReadNumber(protocol::ReadRecord(SendDetailed(protocol::MyInfo(base())), 4).value.at(2));
    }
    std::string WeChatPage(const std::string& number, const std::string& account, const std::string& fee) {
        return protocol::ReadText(Get(protocol::WeChatPayAddress(base(), number, account, fee)));
    }
    std::string Pay(const std::string& page, const std::string& form) {
        return PostForm(base() + page, form);
    }
    std::string PayWeChat(const std::string& number, const std::string& account, const std::string& fee) {
        return Pay("soft/lnl/pay/wxpay/NATIVE.asp",
                   "out_trade_no=" + number + "&param=" + account + "&total_fee=" + fee);
    }
};

// Posting the payment once credited any account with any amount, without an order.
TEST_F(PaymentPagesTest, NothingIsPaidWithoutTheOrderItsPagePlaced) {
    const double before = Balance();
    EXPECT_NE(PayWeChat("17000000000010002", "daili002", "100000").find("订单不存在"), std::string::npos);
    EXPECT_NE(Pay("soft/lnl/pay/zfb/order.asp", "no=LNL20240101000000ABCDEFGH").find("订单不存在"),
              std::string::npos);
    // A page that names what cannot be an order places none.
    const struct {
        std::string number, account, fee, problem;
    } bad[] = {
        {"17000000000010003", "nobody", "100", "充值账号不存在"},
        {"17000000000010003", "daili002", "150", "金额必须是100的整数倍"},
        {"17000000000010003", "daili002", "-100", "金额必须是100的整数倍"},
        {"1700,0000|0010003", "daili002", "100", "订单号不正确"},
    };
    for (const auto& c : bad) {
        EXPECT_NE(WeChatPage(c.number, c.account, c.fee).find(c.problem), std::string::npos) << c.problem;
        EXPECT_EQ(PayWeChat(c.number, c.account, c.fee).find("支付成功"), std::string::npos) << c.problem;
    }
    EXPECT_TRUE(core::NearlyEqual(Balance(), before));
}

TEST_F(PaymentPagesTest, AnOrderIsPaidOnceForItsAmountAndAccount) {
    const double before = Balance();
    const std::string number = "17000000000020002";
    ASSERT_NE(WeChatPage(number, "daili002", "100").find("待支付"), std::string::npos);
    // The page opened again with another amount shows the order as it was placed.
    const std::string again = WeChatPage(number, "daili002", "9900");
    EXPECT_NE(again.find("100元"), std::string::npos);
    EXPECT_EQ(again.find("9900元"), std::string::npos);

    EXPECT_NE(PayWeChat(number, "daili002", "9900").find("支付信息与订单不符"), std::string::npos);
    EXPECT_NE(PayWeChat(number, "daili001", "100").find("支付信息与订单不符"), std::string::npos);
    EXPECT_TRUE(core::NearlyEqual(Balance(), before));

    EXPECT_NE(PayWeChat(number, "daili002", "100").find("支付成功"), std::string::npos);
    EXPECT_NE(PayWeChat(number, "daili002", "100").find("已支付"), std::string::npos);
    EXPECT_TRUE(core::NearlyEqual(Balance(), before + 120)) << "100 paid, 20 bonus, once";
    EXPECT_NE(WeChatPage(number, "daili002", "100").find("已支付"), std::string::npos);
}

}  // namespace
}  // namespace localservice_test
