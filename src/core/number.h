#pragma once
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

// Real numbers are equal within 0.0000001.
bool NearlyEqual(double a, double b);

}  // namespace core
