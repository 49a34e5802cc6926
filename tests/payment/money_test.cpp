#include "payment/money.h"

#include <gtest/gtest.h>

namespace payment {
namespace {

TEST(ReadCents, ReadsTheLeadingNumberExactly) {
    struct Case {
        const char* text;
        std::int64_t cents;
    };
    // A third decimal rounds half up: 1.005 gives 101 and 1.004 gives 100. An exponent or a comma
    // ends the number, so 1e3 reads as 1.00. Oversized input is capped instead of overflowing.
    const Case cases[] = {
        {"19.99", 1999},
        {"100", 10000},
        {"99.9", 9990},
        {"0.1", 10},
        {"1.005", 101},
        {"1.004", 100},
        {"0.995", 100},
        {"-30.5", -3050},
        {"  7元", 700},
        {"+7", 700},
        {"12.", 1200},
        {".5", 50},
        {"1e3", 100},
        {"3}", 300},
        {"1,234", 100},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"99999999999999999999", 1'000'000'000'000'000},
        {"-0.001", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadCents(c.text).count, c.cents) << c.text;
}

// What the window orders with: the strict reader's cents, or a refusal that names the value.
TEST(ReadPriceAndBalance, RefuseWhatIsNoAmountNamingIt) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> cents;
        const char* price;  // the price's refusal
    };
    const Case cases[] = {
        {"100", 10000, ""},
        {"99.9", 9990, ""},
        {"5525.5", 552550, ""},
        {"1e3", std::nullopt, "价格\"1e3\"不是有效的金额，无法下单。请刷新价格，或联系客服。"},
        {"-280", std::nullopt, "价格\"-280\"不是有效的金额，无法下单。请刷新价格，或联系客服。"},
        {"NaN", std::nullopt, "价格\"NaN\"不是有效的金额，无法下单。请刷新价格，或联系客服。"},
        {"12.345", std::nullopt, "价格\"12.345\"超过两位小数，无法下单。请刷新价格，或联系客服。"},
        {"10000000000000", std::nullopt,
         "价格\"10000000000000\"超出金额上限，无法下单。请刷新价格，或联系客服。"},
        {"1000000000000000000000000000000", std::nullopt,
         "价格\"100000000000000000000000…\"超出金额上限，无法下单。请刷新价格，或联系客服。"},
    };
    for (const Case& c : cases) {
        const ServiceAmount price = ReadPrice(c.text);
        ASSERT_EQ(price.refusal.has_value(), !c.cents.has_value()) << c.text;
        if (c.cents) {
            EXPECT_EQ(price.cents.count, *c.cents) << c.text;
        } else {
            EXPECT_EQ(*price.refusal, c.price) << c.text;
            EXPECT_EQ(price.cents.count, 0) << c.text;
        }
    }
    EXPECT_EQ(*ReadBalance("1e308").refusal,
              "可用余额\"1e308\"不是有效的金额，无法使用余额支付。请联系客服。");
    EXPECT_EQ(ReadBalance("30").cents.count, 3000);
}

TEST(FormatCents, BothFormsAreExact) {
    struct Case {
        std::int64_t cents;
        const char* twoDecimals;
        const char* shortest;
    };
    // Below zero the sign may appear only once: in C++ -3050 % 100 is -50, yet the text is -30.50.
    // One cent needs its padding zero.
    const Case cases[] = {
        {7000, "70.00", "70"},    {0, "0.00", "0"},         {24000, "240.00", "240"},
        {1999, "19.99", "19.99"}, {9990, "99.90", "99.9"},  {-3050, "-30.50", "-30.5"},
        {1, "0.01", "0.01"},      {8001, "80.01", "80.01"}, {123456789012, "1234567890.12", "1234567890.12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTwoDecimals(Cents{c.cents}), c.twoDecimals) << c.cents;
        EXPECT_EQ(FormatShortest(Cents{c.cents}), c.shortest) << c.cents;
    }
}

// Ten steps of 0.1 from a balance of 19.99: the sums a single-precision real would get wrong.
TEST(Cents, StepsOfATenthStayExact) {
    // In cents this is 1999 + 10 * 10 = 2099.
    Cents sum = ReadCents("19.99");
    for (int i = 0; i < 10; ++i) sum = sum + ReadCents("0.1");
    EXPECT_EQ(FormatTwoDecimals(sum), "20.99");
    EXPECT_EQ(FormatTwoDecimals(ReadCents("100") - ReadCents("19.99")), "80.01");
    EXPECT_EQ(FormatShortest(ReadCents("0.3") - ReadCents("0.1") - ReadCents("0.2")), "0");
}

}  // namespace
}  // namespace payment
