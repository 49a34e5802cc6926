#include "payment/order.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/clock.h"
#include "core/gbk.h"
#include "core/timestamp.h"
#include "payment/amount_texts.h"
#include "suite/replies.h"

namespace payment {
namespace {

// Ends in a slash; the expected address has the page path joined straight onto it.
constexpr std::string_view kBase = "http://pay.example/";

TEST(PricedOrder, BodiesWithAndWithoutTheBalance) {
    struct Case {
        const char* name;
        PaymentKind kind;
        bool boxChecked;
        const char* price;
        const char* balance;
        const char* body;
    };
    const Case cases[] = {
        {"balance below the price", PaymentKind::Alipay, true, "100", "30",
         "username=daili003&lx=0&addtime=1&jine=70.00&syye=30.00"},
        {"balance above the price", PaymentKind::WeChat, true, "100", "150",
         "username=daili003&lx=1&addtime=1&jine=0&syye=100.00"},
        {"box unchecked", PaymentKind::Other, false, "100", "150",
         "username=daili003&lx=2&addtime=1&jine=100"},
        {"box checked, no balance", PaymentKind::Alipay, true, "100", "0",
         "username=daili003&lx=0&addtime=1&jine=100.00"},
    };
    for (const Case& c : cases) {
        const Cents price = ReadCents(c.price), balance = ReadCents(c.balance);
        const AmountTexts texts = c.boxChecked ? PayWithBalance(price, balance) : PayWithoutBalance(price);
        const auto call = PricedOrder(kBase, "daili003", c.kind, "自动交易版(1个月)", texts.amount,
                                      BalanceUsed(c.boxChecked, price, balance));
        EXPECT_EQ(call.body, c.body) << c.name;
        EXPECT_EQ(call.address, "http://pay.example/soft/lnl/pay/zfb/pay.asp") << c.name;
        EXPECT_EQ(call.method, core::http::Method::Post) << c.name;
    }
}

TEST(PricedOrder, MonthsComeFromTheName) {
    const auto call =
        PricedOrder(kBase, "u", PaymentKind::Alipay, "自动交易版(12个月)", {ReadCents("980")}, "");
    EXPECT_EQ(call.body, "username=u&lx=0&addtime=12&jine=980");
}

TEST(FreeAmount, OnlyWholeHundredsAboveZero) {
    struct Case {
        const char* typed;
        std::optional<std::string> refusal;
    };
    const std::string zero = "金额必须大于0", hundreds = "金额必须是100的整数倍";
    // The zero refusal comes first and also covers malformed text: 100abc00 counts as zero,
    // although ReadCents would take its leading 100. The multiple is counted in yuan, so 1.00 is
    // refused even though it is 100 cents.
    const Case cases[] = {
        {"100", std::nullopt},
        {"1000", std::nullopt},
        {"200.00", std::nullopt},
        {"0", zero},
        {"", zero},
        {"-100", zero},
        {"abc", zero},
        {"0.00", zero},
        {"100abc00", zero},
        {"150", hundreds},
        {"100.5", hundreds},
        {"1.00", hundreds},
        {"100.500", hundreds},
        {"50", hundreds},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeAmountRefusal(c.typed), c.refusal) << c.typed;
}

TEST(WeChatOrderNumber, TimeThenTheLastThreeAndTheLastFourCharacters) {
    struct Case {
        const char* account;
        const char* number;
    };
    // The two endings overlap: daili003 adds 003 and then i003. An account shorter than an ending
    // is used whole, so ab appears twice. Characters are counted, not bytes, which keeps 张三丰
    // intact.
    const Case cases[] = {
        {"13800000001",
         "1700000000"
         "001"
         "0001"},
        {"daili003",
         "1700000000"
         "003"
         "i003"},
        {"ab",
         "1700000000"
         "ab"
         "ab"},
        {"张三丰",
         "1700000000"
         "张三丰"
         "张三丰"},
        {"王小明2024",
         "1700000000"
         "024"
         "2024"},
        {"", "1700000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(WeChatOrderNumber("1700000000", c.account), c.number) << c.account;
}

TEST(WeChatOrderNumber, SeventeenCharactersForAnElevenCharacterAccount) {
    // The fixed clock makes both TimestampText calls return the same ten digits; with three and
    // four characters from the account that makes 17.
    const core::ScopedClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
    const std::string number = WeChatOrderNumber(core::TimestampText(false), "13900000002");
    EXPECT_EQ(number.size(), 17u);
    EXPECT_EQ(number.substr(0, 10), core::TimestampText(false));
    EXPECT_EQ(number.substr(10), "0020002");
}

using suite::Came;

TEST(OrderReply, WhatTheReplyAsksFor) {
    using core::protocol::ReplyKind;
    using Ask = OrderAsk::Kind;
    const std::string page = "创建订单成功{http://pay.example/order.asp?no=1}";
    struct Case {
        const char* name;
        core::http::Response reply;
        ReplyKind kind;
        std::string message;
        OrderAsk value;
    };
    const Case cases[] = {
        {"the payment page",
         Came(page),
         ReplyKind::Value,
         "",
         {Ask::PaymentPage, "http://pay.example/order.asp?no=1", page}},
        {"a page without address",
         Came("创建订单成功"),
         ReplyKind::Value,
         "",
         {Ask::PaymentPage, "", "创建订单成功"}},
        {"the password",
         Came("余额抵扣需要登录"),
         ReplyKind::Value,
         "",
         {Ask::PasswordNeeded, "", "余额抵扣需要登录"}},
        {"nearly the password", Came("余额抵扣需要登录 "), ReplyKind::Message, "余额抵扣需要登录 ", {}},
        {"the service's text",
         Came("可用余额不足，请重新计算支付金额"),
         ReplyKind::Message,
         "可用余额不足，请重新计算支付金额",
         {}},
        {"an error page", Came("服务器内部错误", 500), ReplyKind::Message, "服务器内部错误", {}},
        {"a lost reply",
         core::http::Response{"", 200, "Failure when receiving data"},
         ReplyKind::NoAnswer,
         "",
         {}},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const suite::ReplyCase& c : suite::NoAnswerAnd({})) all.push_back({c.name, c.reply, c.kind, "", {}});
    for (const Case& c : all) {
        const auto reply = ReadOrderReply(c.reply);
        EXPECT_EQ(reply.kind, c.kind) << c.name;
        EXPECT_EQ(reply.message, c.message) << c.name;
        EXPECT_EQ(reply.value.kind, c.value.kind) << c.name;
        EXPECT_EQ(reply.value.address, c.value.address) << c.name;
        EXPECT_EQ(reply.value.text, c.value.text) << c.name;
    }
}

TEST(BalanceLogin, OnlyExactlySuccess) {
    using core::protocol::ReplyKind;
    suite::ExpectKinds(
        suite::NoAnswerAnd({
            {"success", Came("success"), ReplyKind::Value, ""},
            {"nearly success", Came("success "), ReplyKind::Message, "success "},
            {"the service's text", Came("密码错误，请重新输入"), ReplyKind::Message, "密码错误，请重新输入"},
        }),
        ReadBalanceLogin);
}

}  // namespace
}  // namespace payment
