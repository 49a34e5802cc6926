#pragma once
// Money in exact integer cents. The service writes prices and balances as decimal text; they are
// read once into cents, computed on as integers and formatted by core's money formatters, so that
// 0.1 steps and balances such as 19.99 never drift.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/number.h"

namespace payment {

struct Cents {
    std::int64_t count = 0;

    friend constexpr auto operator<=>(Cents, Cents) = default;
    friend constexpr Cents operator+(Cents a, Cents b) { return {a.count + b.count}; }
    friend constexpr Cents operator-(Cents a, Cents b) { return {a.count - b.count}; }
};

// The largest amount read: the money type's limit (core::kMoneyLimitCents); longer numbers are held there.
inline constexpr Cents kMaxCents{core::kMoneyLimitCents};

// The leading decimal number of a text, as core::ReadNumber reads it (optional sign, digits,
// optional fraction, after leading blanks), exactly: the third decimal rounds half away from zero.
// A text that does not start with a number reads as 0.
Cents ReadCents(std::string_view text);

// A price or a balance of the service, read strictly (core::ReadStrictAmount: plain digits, at most
// two decimals, no sign, below kMaxCents): its cents, or why nothing can be ordered with it, naming
// the value as it came.
struct ServiceAmount {
    Cents cents;
    std::optional<std::string> refusal;
};
ServiceAmount ReadPrice(std::string_view text);
ServiceAmount ReadBalance(std::string_view text);

// "70.00": exactly two decimals.
std::string FormatTwoDecimals(Cents amount);
// "100", "99.9", "0": shortest form.
std::string FormatShortest(Cents amount);

}  // namespace payment
