#include "payment/amount_texts.h"

#include <gtest/gtest.h>

namespace payment {
namespace {

Cents Yuan(const char* text) {
    return ReadCents(text);
}

TEST(AmountTexts, WithTheBalance) {
    struct Case {
        const char* price;
        const char* balance;
        const char* amountLabel;
        const char* explanation;
    };
    // While the balance falls short, the rest is charged: 100 - 30 gives 70.00元. Once it covers
    // the price, the label is a bare 0元 and the subtraction turns round: 150 - 100 = 50.00元. Equal
    // amounts take the second form, hence 0.00元 left rather than 0元.
    const Case cases[] = {
        {"100", "30", "需要支付：70.00元", "100 - 30 = 70.00元，使用后余额为:0元"},
        {"100", "150", "需要支付：0元", "150 - 100 = 50.00元，使用后余额为:50.00元"},
        {"100", "100", "需要支付：0元", "100 - 100 = 0.00元，使用后余额为:0.00元"},
        {"100", "19.99", "需要支付：80.01元", "100 - 19.99 = 80.01元，使用后余额为:0元"},
        {"99.9", "0.1", "需要支付：99.80元", "99.9 - 0.1 = 99.80元，使用后余额为:0元"},
        {"280", "0", "需要支付：280.00元", "280 - 0 = 280.00元，使用后余额为:0元"},
        {"0.3", "0.30", "需要支付：0元", "0.3 - 0.3 = 0.00元，使用后余额为:0.00元"},
    };
    for (const Case& c : cases) {
        const AmountTexts texts = PayWithBalance(Yuan(c.price), Yuan(c.balance));
        EXPECT_EQ(texts.amountLabel, c.amountLabel) << c.price << " / " << c.balance;
        EXPECT_EQ(texts.explanation, c.explanation) << c.price << " / " << c.balance;
    }
}

TEST(AmountTexts, WithoutTheBalance) {
    EXPECT_EQ(PayWithoutBalance(Yuan("100")).amountLabel, "需要支付：100元");
    EXPECT_EQ(PayWithoutBalance(Yuan("99.90")).amountLabel, "需要支付：99.9元");
    EXPECT_EQ(PayWithoutBalance(Yuan("100")).explanation, "");
}

TEST(AmountTexts, TopUpWithTheBonus) {
    struct Case {
        const char* typed;
        int factor;
        const char* text;
    };
    const Case cases[] = {
        {"200", 120, "将增加余额 240.00元(*充值的金额仅能用于消费)"},
        {"300", 100, "将增加余额 300.00元(*充值的金额仅能用于消费)"},
        {"0.1", 120, "将增加余额 0.12元(*充值的金额仅能用于消费)"},
        {"abc", 120, "将增加余额 0.00元(*充值的金额仅能用于消费)"},
        {"19.99", 133, "将增加余额 26.59元(*充值的金额仅能用于消费)"},  // 26.5867
        {"1e3", 120, "将增加余额 0.00元(*充值的金额仅能用于消费)"},     // not the 1 in front
        {"-100", 120, "将增加余额 0.00元(*充值的金额仅能用于消费)"},
        {"9999999999900", 120,
         "将增加余额 10000000000000.00元(*充值的金额仅能用于消费)"},  // held at the limit
        {"9999999999900", 1000000, "将增加余额 10000000000000.00元(*充值的金额仅能用于消费)"},
    };
    for (const Case& c : cases) EXPECT_EQ(TopUpExplanation(c.typed, c.factor), c.text) << c.typed;
}

TEST(AmountTexts, LabelsReadBack) {
    EXPECT_EQ(AmountLabel("70.00"), "需要支付：70.00元");
    EXPECT_EQ(AmountOfLabel("需要支付：70.00元"), "70.00");
    EXPECT_EQ(AmountOfLabel(kFreeAmountLabel), "          ");
    EXPECT_EQ(BalanceLabel("19.99"), "可用余额：19.99元");
}

TEST(AmountTexts, TheAmountToPayAsTheLabelShowsIt) {
    struct Case {
        const char* price;
        const char* balance;
        bool useBalance;
        AmountToPay amount;
        const char* text;
    };
    const Case cases[] = {
        {"100", "30", true, {Cents{7000}, true}, "70.00"},
        {"100", "0", true, {Cents{10000}, true}, "100.00"},
        {"100", "150", true, {Cents{0}, false}, "0"},
        {"99.9", "150", false, {Cents{9990}, false}, "99.9"},
        {"100", "30", false, {Cents{10000}, false}, "100"},
    };
    for (const Case& c : cases) {
        const Cents price = Yuan(c.price), balance = Yuan(c.balance);
        const AmountTexts texts = c.useBalance ? PayWithBalance(price, balance) : PayWithoutBalance(price);
        EXPECT_EQ(texts.amount, c.amount) << c.price << " / " << c.balance;
        EXPECT_EQ(texts.amount.Text(), c.text) << c.price << " / " << c.balance;
        // The label shows what the order sends.
        EXPECT_EQ(AmountOfLabel(texts.amountLabel), c.text) << c.price << " / " << c.balance;
    }
}

TEST(AmountTexts, BalanceOfTheAccountDescription) {
    struct Case {
        const char* description;
        const char* balance;
    };
    // A missing marker and a marker with nothing behind it both give an empty string.
    const Case cases[] = {
        {"用户名：daili003，用户类型：正式用户，可用余额:30", "30"},
        {"冻结余额:5，可用余额:19.99", "19.99"},  // the last "余额"
        {"可用余额：150.5", "150.5"},             // a wide separator is skipped whole
        {"该账号不存在，请核对后再输入", ""},
        {"余额", ""},
        {"余额:", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BalanceOfDescription(c.description), c.balance) << c.description;
}

}  // namespace
}  // namespace payment
