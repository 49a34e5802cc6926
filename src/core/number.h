#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The leading decimal number of a text (optional sign, digits, optional fraction, after leading
// blanks); a text that does not start with a number reads as 0.
double ReadNumber(std::string_view text);

// A number cut to an integer (toward zero), held at the limits of int; NaN gives 0.
int ToInteger(double value);

// Money rounded to 2 decimals in shortest form: -30.5, 100, 88.89, 1234.57 (at most 13
// significant digits).
std::string FormatMoney(double value);

// Money with exactly 2 decimals: 80.00.
std::string FormatMoney2(double value);

// The money type's limit: amounts are held in cents below ten thousand billion yuan.
inline constexpr std::int64_t kMoneyLimitCents = 1'000'000'000'000'000;

// Why a text is no amount of money.
enum class AmountFault {
    None,
    NotPlain,         // anything but ASCII digits with an optional "." and decimals (an exponent,
                      // a sign where none belongs, blanks, NaN, inf, other scripts' digits, empty)
    TooManyDecimals,  // more than two decimals where the amount is taken exactly
    TooLarge,         // at or above kMoneyLimitCents
};

// What the strict reader accepts besides the plain form "digits[.d[d]]".
struct AmountRules {
    bool minusAllowed = false;         // one leading "-" (a balance that is shown, never sent)
    bool roundsExtraDecimals = false;  // more decimals round half away from zero to the cent
};

struct StrictAmount {
    std::int64_t cents = 0;
    AmountFault fault = AmountFault::NotPlain;
    bool ok() const { return fault == AmountFault::None; }
};

// Money as the service must write it, the whole text and nothing else: digits, then optionally "."
// and one or two digits ("100", "99.9", "0.10"). What is shown of it and what is sent are then
// formatted from the same cents.
StrictAmount ReadStrictAmount(std::string_view text, AmountRules rules = {});

// Money held in cents, exactly at any size: shortest form ("100", "99.9", "-30.5") and with exactly
// two decimals ("70.00").
std::string FormatCents(std::int64_t cents);
std::string FormatCents2(std::int64_t cents);

// A text from outside as a message names it: in quotes, cut to 24 characters.
std::string QuotedValue(std::string_view text);
// What a label shows in place of an amount that is none: "无效金额" and the value, quoted.
std::string InvalidAmountText(std::string_view text);

// Real numbers are equal within 0.0000001.
bool NearlyEqual(double a, double b);

}  // namespace core
