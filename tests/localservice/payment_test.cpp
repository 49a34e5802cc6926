#include <algorithm>
#include <iterator>

#include "core/digest.h"
#include "core/gbk.h"
#include "core/number.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "core/text_between.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

class PaymentTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }

    // The balance text of an account's description: after the last "余额" and its ":".
    std::string BalanceText(std::string_view account) {
        const std::string text = SendText(protocol::UserDescription(base(), account));
        // In UTF-8 the two characters take 6 bytes and the separator one, so for "余额:50" the text
        // starts 7 bytes after the match and is "50". Searching from the end skips any earlier
        // mention of the word.
        return text.substr(text.rfind("余额") + std::string("余额").size() + 1);
    }
    double Balance() { return core::ReadNumber(BalanceText("daili001")); }
    // Pays an order on its payment page, as the browser's form does.
    std::string PayOnPage(const std::string& pageAddress) {
        // An address ending in "?no=X" is split in two: the part before "?" receives the post, and
        // "no=X" becomes its body.
        return PostForm(pageAddress.substr(0, pageAddress.find('?')),
                        "no=" + pageAddress.substr(pageAddress.find("no=") + 3));
    }
};

TEST_F(PaymentTest, PriceListAndDescription) {
    const auto elements = protocol::ReadBars(Send(protocol::PriceList(base())));
    // Six pairs of name and price plus the closing note make 13 elements.
    ASSERT_EQ(elements.size(), 13u);
    EXPECT_EQ(elements[0], "自动交易版(1个月)");
    EXPECT_EQ(elements[1], "100");
    EXPECT_EQ(elements[6], "") << "a withdrawn entry with an empty name";
    EXPECT_EQ(elements[10], "充值金额");
    EXPECT_EQ(elements[12], "充值说明(*充100送20)");
    EXPECT_GT(Balance(), 100);
    EXPECT_EQ(SendText(protocol::UserDescription(base(), "nobody")), "该账号不存在，请核对后再输入");
}

// AddUserTimeWindow: after dropping each empty element with the one after it, the list is
// (name, price) pairs and a note; the months sent are the text between "版(" and "个" of a name; one
// name holds "充值金额"; the note holds "*充A送B)". Every priced entry must then be orderable.
TEST_F(PaymentTest, EveryPricedEntryCanBeOrderedAsTheClientReadsIt) {
    auto elements = protocol::ReadBars(Send(protocol::PriceList(base())));
    for (auto empty = std::find(elements.begin(), elements.end(), ""); empty != elements.end();
         empty = std::find(elements.begin(), elements.end(), "")) {
        elements.erase(empty, std::next(empty) == elements.end() ? std::next(empty) : std::next(empty, 2));
    }
    ASSERT_EQ(elements.size() % 2, 1u);
    const std::string note = elements.back();
    EXPECT_EQ(core::TextBetween(note, "*充", "送"), "100");
    EXPECT_EQ(core::TextBetween(note, "送", ")"), "20");
    int free = 0;
    for (std::size_t i = 0; i + 1 < elements.size(); i += 2) {
        const std::string& name = elements[i];
        if (name.find("充值金额") != std::string::npos) {
            ++free;
            continue;
        }
        const std::string months = core::TextBetween(name, "版(", "个");
        ASSERT_GT(core::ReadNumber(months), 0) << name;
        const std::string reply =
            SendText(protocol::CreateOrder(base(), "daili001", "2", months, elements[i + 1], ""));
        EXPECT_NE(reply.find("创建订单成功"), std::string::npos) << name << ": " << reply;
    }
    EXPECT_EQ(free, 1);

    // The balance is what follows the last "余额" and one more byte, on the GBK bytes.
    const std::string gbk = Send(protocol::UserDescription(base(), "daili001"));
    const std::size_t at = gbk.rfind(core::Utf8ToGbk("余额"));
    ASSERT_NE(at, std::string::npos);
    ASSERT_LT(static_cast<unsigned char>(gbk.at(at + 4)), 0x80u) << "a one-byte separator";
    const std::string balance = gbk.substr(at + 5);
    EXPECT_TRUE(core::NearlyEqual(
        core::ReadNumber(balance),
        core::ReadNumber(protocol::ReadRecord(SendDetailed(protocol::MyInfo(base())), 4).value.at(2))));
}

// The paying demo agents: a five-element list and 30 yuan; a list without bonus and 150 yuan.
TEST_F(PaymentTest, EachPayingAgentHasHisOwnPriceListAndBalance) {
    struct Case {
        int agent;
        std::string account;
        std::vector<std::string> elements;
        double balance;
    };
    const std::vector<Case> cases = {
        {2, "daili003", {"自动交易版(1个月)", "100", "充值金额", "0", "充值说明(*充100送20)"}, 30},
        {3,
         "daili004",
         {"自动交易版(1个月)", "100", "模拟炒股版(6个月)", "150", "充值金额", "0",
          "充值说明(充值金额仅能用于消费，不能提现)"},
         150},
    };
    // The price list depends on who is logged in, so each case needs its own login.
    for (const auto& c : cases) {
        ASSERT_EQ(LoginAs(c.agent), "登录成功" + c.account);
        EXPECT_EQ(protocol::ReadBars(Send(protocol::PriceList(base()))), c.elements) << c.account;
        EXPECT_TRUE(core::NearlyEqual(core::ReadNumber(BalanceText(c.account)), c.balance)) << c.account;
    }
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    EXPECT_EQ(protocol::ReadBars(Send(protocol::PriceList(base()))).size(), 13u) << "the standard list";
}

// The orders the payment window sends for those agents, as it writes them.
TEST_F(PaymentTest, BalanceBelowAndAboveThePrice) {
    ASSERT_EQ(LoginAs(2), "登录成功daili003");
    // The price of 100 is split into 70.00 to pay and 30.00 from the balance, which is all this
    // agent has.
    const auto below = protocol::CreateOrder(base(), "daili003", "0", "1", "70.00", "30.00");
    EXPECT_EQ(SendText(below), "余额抵扣需要登录");
    ASSERT_EQ(SendText(protocol::PaymentLogin(base(), "daili003", "lnl333333")), "success");
    // The very same call that was refused now returns a page address, so only the payment login
    // made the difference.
    const std::string page = core::TextBetween(SendText(below), "{", "}");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(protocol::ReadText(core::http::Request(page)).find("待支付"), std::string::npos)
        << "70.00 is still to pay";

    ASSERT_EQ(LoginAs(3), "登录成功daili004");
    ASSERT_EQ(SendText(protocol::PaymentLogin(base(), "daili004", "lnl444444")), "success");
    // Nothing is left to pay and 100.00 comes from the balance of 150, so 50 remains without a
    // visit to the payment page.
    const std::string settled = SendText(protocol::CreateOrder(base(), "daili004", "0", "1", "0", "100.00"));
    ASSERT_NE(settled.find("创建订单成功"), std::string::npos) << settled;
    EXPECT_EQ(BalanceText("daili004"), "50") << "paid from the balance at once";
}

TEST_F(PaymentTest, TopUpWithoutBonusAddsWhatWasPaid) {
    ASSERT_EQ(LoginAs(3), "登录成功daili004");
    const std::string page =
        core::TextBetween(SendText(protocol::CreateTopUpOrder(base(), "daili004", "2", "300")), "{", "}");
    ASSERT_NE(PayOnPage(page).find("支付成功"), std::string::npos);
    // 150 and the 300 paid make 450; this agent's note promises no bonus, so none may be added.
    EXPECT_EQ(BalanceText("daili004"), "450");
}

// An order or a purchase whose connection dies before the answer reaches its page once: the
// client never sends it again by itself (libcurl would, on a kept-alive connection).
TEST_F(PaymentTest, OrdersAndPurchasesReachTheirPageOnceWhenTheConnectionDies) {
    const std::vector<protocol::Call> calls = {
        protocol::CreateOrder(base(), "daili001", "0", "1", "100", ""),
        protocol::CreateTopUpOrder(base(), "daili001", "0", "100"),
        protocol::SmsTopUp(base(), "100", "1000"),
    };
    for (const auto& call : calls) {
        // The fault and the request counter take the path relative to the base address, so the
        // base is cut off.
        const std::string page = call.address.substr(base().size());
        // Only a connection that is already open can be reused, and the reuse is what could
        // trigger a silent resend. Three bytes are one Chinese character in UTF-8.
        ASSERT_EQ(SendText(protocol::UserDescription(base(), "daili001")).substr(0, 3), "用")
            << "a kept-alive connection first";
        ASSERT_TRUE(service().SetFault(page, "drop"));
        // Clearing the counter after the setup call leaves only the call under test to be counted.
        ASSERT_EQ(Get(base() + "__admin/requests?clear=1"), "OK");
        EXPECT_EQ(Send(call), "") << page;
        // The empty reply alone would not show a resend; the count of 1 does.
        EXPECT_EQ(Get(base() + "__admin/requests?path=" + page), "1") << page;
        ASSERT_TRUE(service().ClearFaults());
    }
}

// The admin pages tell what reached a page: the count and the last body as it arrived.
TEST_F(PaymentTest, LastBodyOfAPage) {
    const std::string lastBody = base() + "__admin/last_body?path=soft/lnl/lnldl/zjdx.asp";
    EXPECT_EQ(Get(lastBody), "");
    Send(protocol::SmsTopUp(base(), "100", "1000"));
    Send(protocol::SmsTopUp(base(), "1000", "10000"));
    EXPECT_EQ(Get(base() + "__admin/requests?path=soft/lnl/lnldl/zjdx.asp"), "2");
    // The body of the second call has replaced that of the first, though both were counted.
    EXPECT_EQ(Get(lastBody), "jine=1000&addsum=10000");
    EXPECT_EQ(Get(base() + "__admin/requests?clear=1"), "OK");
    // Clearing the counter also forgets the stored body.
    EXPECT_EQ(Get(lastBody), "");
}

TEST_F(PaymentTest, BalanceNeedsThePasswordThenPaysAtOnce) {
    const double before = Balance();
    // One call object is sent twice, so the refusal and the success differ only by the payment
    // login in between.
    const auto order = protocol::CreateOrder(base(), "daili001", "0", "1", "0.00", "100.00");
    EXPECT_EQ(SendText(order), "余额抵扣需要登录");
    EXPECT_EQ(SendText(protocol::PaymentLogin(base(), "daili001", "wrong")), "密码错误，请重新输入");
    EXPECT_EQ(SendText(protocol::PaymentLogin(base(), "daili001", "lnl123456")), "success");
    const std::string reply = SendText(order);
    ASSERT_NE(reply.find("创建订单成功"), std::string::npos) << reply;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // page address begins with the service's own base.
    EXPECT_EQ(core::TextBetween(reply, "{", "}").rfind(base(), 0), 0u);
    EXPECT_TRUE(core::NearlyEqual(Balance(), before - 100));
}

TEST_F(PaymentTest, OrdersWithWrongAmountsAreRefused) {
    struct Case {
        protocol::Call call;
        std::string expected;
    };
    // One month costs 100, so 99.00 is refused, and no 7-month entry is on sale. For top-ups, 150
    // is not a multiple of 100, while 0 is one and therefore needs a refusal of its own.
    const std::vector<Case> cases = {
        {protocol::CreateOrder(base(), "daili001", "0", "1", "99.00", ""),
         "订单金额与价格不符，请刷新价格后重试"},
        {protocol::CreateOrder(base(), "daili001", "0", "7", "100.00", ""), "该时长已下架，请刷新价格后重试"},
        {protocol::CreateOrder(base(), "nobody", "0", "1", "100.00", ""), "充值账号不存在，请核对后再输入"},
        {protocol::CreateTopUpOrder(base(), "daili001", "0", "150"), "金额必须是100的整数倍"},
        {protocol::CreateTopUpOrder(base(), "daili001", "0", "0"), "金额必须大于0"},
    };
    for (const auto& c : cases) EXPECT_EQ(SendText(c.call), c.expected) << c.call.body;
}

TEST_F(PaymentTest, TopUpPaidOnThePageAddsTheBonus) {
    const double before = Balance();
    const std::string reply = SendText(protocol::CreateTopUpOrder(base(), "daili001", "2", "200"));
    const std::string page = core::TextBetween(reply, "{", "}");
    ASSERT_FALSE(page.empty()) << reply;
    EXPECT_NE(protocol::ReadText(core::http::Request(page)).find("待支付"), std::string::npos);
    EXPECT_NE(PayOnPage(page).find("支付成功"), std::string::npos);
    // The bonus is 20 for each 100, so 200 paid adds 200 + 40 = 240.
    EXPECT_TRUE(core::NearlyEqual(Balance(), before + 240));
    EXPECT_NE(PayOnPage(page).find("已支付"), std::string::npos) << "paid once only";
    EXPECT_TRUE(core::NearlyEqual(Balance(), before + 240));
}

TEST_F(PaymentTest, PaidTimeExtendsTheProductAndPaysCommission) {
    const std::string user = AllUsers(2).at(0)[7];
    const double before =
        core::ReadNumber(protocol::ReadRecord(SendDetailed(protocol::MyInfo(base())), 4).value.at(2));
    const std::string page =
        core::TextBetween(SendText(protocol::CreateOrder(base(), user, "1", "3", "280.00", "")), "{", "}");
    ASSERT_NE(PayOnPage(page).find("支付成功"), std::string::npos);
    EXPECT_EQ(protocol::ReadFields(Send(protocol::UserProducts(base(), user))).at(2), "正式用户");
    const double after =
        core::ReadNumber(protocol::ReadRecord(SendDetailed(protocol::MyInfo(base())), 4).value.at(2));
    EXPECT_TRUE(core::NearlyEqual(after, before + 280 * 0.2));
    const auto consumption =
        protocol::ReadList(SendDetailed(protocol::UserConsumption(base(), user, 1, "DESC")), 9);
    ASSERT_TRUE(consumption.HasValue());
    EXPECT_EQ(consumption.value.rows[0][2], "3个月");
    EXPECT_EQ(consumption.value.rows[0][7], "微信支付");
}

}  // namespace
}  // namespace localservice_test
