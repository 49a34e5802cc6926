/*
 * Checks the number helpers from text to display: reading a number off the front of a string,
 * cutting a double to an int, formatting money and comparing doubles with a tolerance. Reading and
 * money formatting run from tables, one test for each row, so a new edge case is one more row.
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
    // Zero and minus zero compare equal, so the check above cannot tell them apart; the sign bit
    // can. The rows "-" and "-0" are the ones that could yield it.
    EXPECT_FALSE(std::signbit(value) && value == 0) << "never -0";
}

// Reading stops at the first character that does not continue a plain decimal: "1e3" gives 1
// because exponents are not read, and "1,234" gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberCases,
                         testing::Values(ReadCase{"", 0}, ReadCase{"abc", 0}, ReadCase{"12", 12},
                                         ReadCase{"  -3.25元", -3.25}, ReadCase{"+7", 7},
                                         ReadCase{"5 pages", 5}, ReadCase{"12.", 12}, ReadCase{".5", 0.5},
                                         ReadCase{"-", 0}, ReadCase{"-0", 0}, ReadCase{"1e3", 1},
                                         ReadCase{"3}", 3}, ReadCase{"\r\n42", 42}, ReadCase{"1,234", 1}));

TEST(ToInteger, CutsTowardZeroAndHoldsAtTheLimits) {
    EXPECT_EQ(ToInteger(2.9), 2);
    EXPECT_EQ(ToInteger(-1.9), -1);
    // A plain cast of a double outside int's range, or of NaN, is undefined behaviour, so these
    // results must come from explicit checks.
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

// The whole part is never shortened: 1e15 prints all sixteen digits. For 123456789012.345 the
// shortest form has one digit left for decimals and ends in .3, while the two-decimal form still
// ends in .35.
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

TEST(NearlyEqual, ToleranceIsOneTenMillionth) {
    EXPECT_TRUE(NearlyEqual(0.1 + 0.2, 0.3));
    // A gap of 0.00000005 lies inside the tolerance of 0.0000001, and the next line's 0.0000002
    // lies outside.
    EXPECT_TRUE(NearlyEqual(1, 1 + 0.00000005));
    EXPECT_FALSE(NearlyEqual(1, 1 + 0.0000002));
    EXPECT_FALSE(NearlyEqual(0, -0.001));
}

}  // namespace
}  // namespace core
