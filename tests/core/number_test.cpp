/*
 * Pins down how text becomes numbers and money, and how these become text again. ReadNumber takes
 * whatever number leads the text and falls back to 0, while ReadStrictAmount refuses with a fault
 * unless the whole text is an amount. Formatting is tested for doubles and for whole cents, each
 * in a shortest and a two-decimal form. The larger tables run one test per row; the smaller ones
 * loop inside a single test and print the row's input on failure.
 */
#include "core/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace core {
namespace {

struct ReadCase {
    std::string text;
    double expected;
};

class ReadNumberCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberCases, ReadsTheLeadingNumber) {
    const double value = ReadNumber(GetParam().text);
    EXPECT_DOUBLE_EQ(value, GetParam().expected);
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the row "-0" would pass with its sign still
    // on; the sign bit has to be asked for separately.
    EXPECT_FALSE(std::signbit(value) && value == 0) << "never -0";
}

// The number ends at the first character that cannot continue it: "1e3" gives 1 because exponents
// are not read, and "1,234" gives 1 because the comma is no separator. Blanks and line ends in
// front are skipped, and a text without digits gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberCases,
                         testing::Values(ReadCase{"", 0}, ReadCase{"abc", 0}, ReadCase{"12", 12},
                                         ReadCase{"  -3.25元", -3.25}, ReadCase{"+7", 7},
                                         ReadCase{"5 pages", 5}, ReadCase{"12.", 12}, ReadCase{".5", 0.5},
                                         ReadCase{"-", 0}, ReadCase{"-0", 0}, ReadCase{"1e3", 1},
                                         ReadCase{"3}", 3}, ReadCase{"\r\n42", 42}, ReadCase{"1,234", 1}));

// A plain cast of NaN or of a double outside the int range is undefined in C++, so ToInteger has
// to settle these itself: 1e20 stops at the largest int, -1e20 at the smallest, NaN becomes 0.
// Cutting toward zero turns -1.9 into -1, where rounding down would give -2.
TEST(ToInteger, CutsTowardZeroAndHoldsAtTheLimits) {
    EXPECT_EQ(ToInteger(2.9), 2);
    EXPECT_EQ(ToInteger(-1.9), -1);
    EXPECT_EQ(ToInteger(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(ToInteger(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(ToInteger(std::numeric_limits<double>::quiet_NaN()), 0);
}

struct MoneyCase {
    double value;
    std::string shortest;
    std::string twoDecimals;
};

class MoneyCases : public testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyCases, FormatsBothWays) {
    EXPECT_EQ(FormatMoney(GetParam().value), GetParam().shortest);
    EXPECT_EQ(FormatMoney2(GetParam().value), GetParam().twoDecimals);
}

// Rounding may carry into a new digit: 9.995 gives "10" and "10.00". The shortest form drops
// trailing zeros but never turns to an exponent, so 1e15 comes out in plain digits, and NaN is
// shown as zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyCases,
    testing::Values(MoneyCase{-30.5, "-30.5", "-30.50"}, MoneyCase{100, "100", "100.00"},
                    MoneyCase{88.889, "88.89", "88.89"}, MoneyCase{1234.5678, "1234.57", "1234.57"},
                    MoneyCase{80, "80", "80.00"}, MoneyCase{0, "0", "0.00"}, MoneyCase{-0.0, "0", "0.00"},
                    MoneyCase{-0.004, "0", "0.00"},    // rounds to zero: no minus sign
                    MoneyCase{1.005, "1.01", "1.01"},  // binary 1.00499999…, read as written
                    MoneyCase{2.675, "2.68", "2.68"}, MoneyCase{0.1 + 0.2, "0.3", "0.30"},
                    MoneyCase{0.005, "0.01", "0.01"}, MoneyCase{9.995, "10", "10.00"},
                    MoneyCase{-9.999, "-10", "-10.00"}, MoneyCase{99.9, "99.9", "99.90"},
                    MoneyCase{123456789012.345, "123456789012.3", "123456789012.35"},  // 13 digits at most
                    MoneyCase{1e15, "1000000000000000", "1000000000000000.00"},
                    MoneyCase{std::numeric_limits<double>::quiet_NaN(), "0", "0.00"}));

struct StrictCase {
    std::string text;
    AmountFault fault;
    std::int64_t cents;  // when read
};

class StrictAmountCases : public testing::TestWithParam<StrictCase> {};

// Only the whole text as plain digits with at most two decimals, below the money type's limit.
TEST_P(StrictAmountCases, ReadsOnlyAPlainAmount) {
    const StrictAmount amount = ReadStrictAmount(GetParam().text);
    EXPECT_EQ(amount.fault, GetParam().fault);
    EXPECT_EQ(amount.ok(), GetParam().fault == AmountFault::None);
    // Checked for refused texts too: cents must then be 0, so no partly read amount is left
    // behind.
    EXPECT_EQ(amount.cents, GetParam().cents);
}

// 9999999999999.99 is the largest amount read; the next row, one cent more, is TooLarge. The text
// of "5" and a NUL byte is built with its length 2, since a bare literal would end at the NUL and
// read as a valid 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictAmountCases,
    testing::Values(
        StrictCase{"100", AmountFault::None, 10000}, StrictCase{"0", AmountFault::None, 0},
        StrictCase{"0.10", AmountFault::None, 10}, StrictCase{"99.9", AmountFault::None, 9990},
        StrictCase{"19.99", AmountFault::None, 1999}, StrictCase{"007", AmountFault::None, 700},
        StrictCase{"9999999999999.99", AmountFault::None, 999'999'999'999'999},
        StrictCase{"10000000000000", AmountFault::TooLarge, 0},
        StrictCase{"99999999999999999999999", AmountFault::TooLarge, 0},
        StrictCase{"1e308", AmountFault::NotPlain, 0}, StrictCase{"1e3", AmountFault::NotPlain, 0},
        StrictCase{"1E3", AmountFault::NotPlain, 0}, StrictCase{"-280", AmountFault::NotPlain, 0},
        StrictCase{"+5", AmountFault::NotPlain, 0}, StrictCase{"NaN", AmountFault::NotPlain, 0},
        StrictCase{"nan", AmountFault::NotPlain, 0}, StrictCase{"inf", AmountFault::NotPlain, 0},
        StrictCase{"-inf", AmountFault::NotPlain, 0}, StrictCase{"Infinity", AmountFault::NotPlain, 0},
        StrictCase{"12.345", AmountFault::TooManyDecimals, 0},
        StrictCase{"0.001", AmountFault::TooManyDecimals, 0}, StrictCase{" 5", AmountFault::NotPlain, 0},
        StrictCase{"5 ", AmountFault::NotPlain, 0}, StrictCase{"", AmountFault::NotPlain, 0},
        StrictCase{"١٢", AmountFault::NotPlain, 0},    // Arabic-Indic digits
        StrictCase{"１２", AmountFault::NotPlain, 0},  // full-width digits
        StrictCase{".5", AmountFault::NotPlain, 0}, StrictCase{"12.", AmountFault::NotPlain, 0},
        StrictCase{"1.2.3", AmountFault::NotPlain, 0}, StrictCase{"1,000", AmountFault::NotPlain, 0},
        StrictCase{"0x10", AmountFault::NotPlain, 0}, StrictCase{"100元", AmountFault::NotPlain, 0},
        StrictCase{std::string("5\0", 2), AmountFault::NotPlain, 0},
        StrictCase{"-", AmountFault::NotPlain, 0}));

// A shown balance may be below zero and may carry more decimals, rounded to the cent; nothing else
// is let through.
TEST(ReadStrictAmount, ShownBalanceRules) {
    const AmountRules shown{.minusAllowed = true, .roundsExtraDecimals = true};
    struct Case {
        std::string text;
        AmountFault fault;
        std::int64_t cents;
    };
    // Extra decimals are rounded once, from the whole text: 0.9949 is 99.49 cents and gives 99,
    // whereas a detour over 0.995 would give 100. The limit holds after rounding:
    // 9999999999999.995 becomes 10000000000000.00 and is TooLarge.
    const Case cases[] = {
        {"1234.5678", AmountFault::None, 123457},
        {"-30.5", AmountFault::None, -3050},
        {"0.005", AmountFault::None, 1},
        {"0.9949", AmountFault::None, 99},
        {"9.999", AmountFault::None, 1000},
        {"-0", AmountFault::None, 0},
        {"+5", AmountFault::NotPlain, 0},
        {"--5", AmountFault::NotPlain, 0},
        {"1e308", AmountFault::NotPlain, 0},
        {"-inf", AmountFault::NotPlain, 0},
        {"9999999999999.995", AmountFault::TooLarge, 0},
    };
    for (const Case& c : cases) {
        const StrictAmount amount = ReadStrictAmount(c.text, shown);
        EXPECT_EQ(amount.fault, c.fault) << c.text;
        EXPECT_EQ(amount.cents, c.cents) << c.text;
    }
    EXPECT_EQ(ReadStrictAmount("-5").fault, AmountFault::NotPlain) << "no sign unless allowed";
}

TEST(FormatCents, ExactAtAnySize) {
    struct Case {
        std::int64_t cents;
        std::string shortest;
        std::string twoDecimals;
    };
    // The smallest int64 has no positive counterpart, so a formatter that negates first and puts
    // the sign in front later would overflow on the last row.
    const Case cases[] = {
        {7000, "70", "70.00"},
        {9990, "99.9", "99.90"},
        {5, "0.05", "0.05"},
        {-3050, "-30.5", "-30.50"},
        {0, "0", "0.00"},
        {999'999'999'999'999, "9999999999999.99", "9999999999999.99"},  // beyond a double's 13 digits
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08", "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCents(c.cents), c.shortest) << c.cents;
        EXPECT_EQ(FormatCents2(c.cents), c.twoDecimals) << c.cents;
    }
}

TEST(QuotedValue, QuotesAndCutsLongTexts) {
    EXPECT_EQ(QuotedValue("1e3"), "\"1e3\"");
    EXPECT_EQ(QuotedValue(""), "\"\"");
    EXPECT_EQ(QuotedValue(std::string(24, '9')), "\"" + std::string(24, '9') + "\"");
    EXPECT_EQ(QuotedValue(std::string(25, '9')), "\"" + std::string(24, '9') + "…\"");
    // Characters are counted, never cut in the middle.
    std::string chinese;
    // This character takes three bytes in UTF-8, so the 24 characters kept are 72 bytes; a cut
    // after 24 bytes would leave only 8 of them.
    for (int i = 0; i < 30; ++i) chinese += "元";
    std::string expected = "\"";
    for (int i = 0; i < 24; ++i) expected += "元";
    EXPECT_EQ(QuotedValue(chinese), expected + "…\"");
    EXPECT_EQ(InvalidAmountText("NaN"), "无效金额\"NaN\"");
}

TEST(NearlyEqual, ToleranceIsOneTenMillionth) {
    // The sum misses 0.3 in its last binary digits, so == would fail here. The next two lines
    // close in on the tolerance of 0.0000001 from both sides: a gap of 0.00000005 passes, one of
    // 0.0000002 does not.
    EXPECT_TRUE(NearlyEqual(0.1 + 0.2, 0.3));
    EXPECT_TRUE(NearlyEqual(1, 1 + 0.00000005));
    EXPECT_FALSE(NearlyEqual(1, 1 + 0.0000002));
    EXPECT_FALSE(NearlyEqual(0, -0.001));
}

}  // namespace
}  // namespace core
