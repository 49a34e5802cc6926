#include "core/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace core {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A value rounded in decimal: 0.digits x 10^point, digits without trailing zeros (none: zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    // May be zero or negative: 88.89 is digits 8889 with point 2, 0.05 is digits 5 with point -1.
    int point = 0;
};

// Rounds half away from zero on the decimal digits, not on the binary value, so 1.005 gives 1.01
// as the agent reads it. 15 significant digits are all a double holds reliably.
Decimal RoundDecimal(double value, int decimals, int maxSignificant) {
    Decimal d;
    if (!std::isfinite(value) || value == 0) return d;
    d.negative = value < 0;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    d.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars refuses a leading plus, which would leave the exponent at 0.
    if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    d.point = exponent + 1;

    // Digits to keep, counted from the first significant one. 1.005 has point 1, so 3 stay and the
    // 5 behind them rounds up to 1.01. For 0.005 none stay, yet its 5 still rounds up to 0.01;
    // below 0.001 the count is negative and the value is zero.
    const int keep = std::min(d.point + decimals, maxSignificant);
    if (keep < 0) return Decimal{};
    const auto kept = static_cast<std::size_t>(keep);
    const bool roundUp = kept < d.digits.size() && d.digits[kept] >= '5';
    if (kept < d.digits.size()) d.digits.resize(kept);
    if (roundUp) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            // Every kept digit was 9 or none was kept, so the carry needs a new place in front:
            // 9.999 becomes 1000 with point 2, which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // A value rounded down to nothing loses its sign too, so -0.001 prints as 0.
    if (d.digits.empty()) return Decimal{};
    return d;
}

std::string Render(const Decimal& d, int minDecimals) {
    std::string whole, fraction;
    if (d.point <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    } else {
        const auto point = static_cast<std::size_t>(d.point);
        whole = d.digits.substr(0, point);
        // Puts back trailing zeros that rounding stripped: digits 1 with point 3 is 100.
        if (whole.size() < point) whole.append(point - whole.size(), '0');
        if (point < d.digits.size()) fraction = d.digits.substr(point);
    }
    if (d.digits.empty()) fraction.clear();
    if (fraction.size() < static_cast<std::size_t>(minDecimals)) {
        fraction.append(static_cast<std::size_t>(minDecimals) - fraction.size(), '0');
    }
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

}  // namespace

double ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The sign stays outside the converted stretch because from_chars does not accept a plus.
    const std::size_t begin = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    std::size_t end = i;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && IsDigit(text[j])) ++j;
        if (j > i + 1) end = j;  // "12." reads as 12
    }
    if (end == begin) return 0;
    double value = 0;
    std::from_chars(text.data() + begin, text.data() + end, value, std::chars_format::fixed);
    if (value == 0) return 0;  // never -0
    return negative ? -value : value;
}

int ToInteger(double value) {
    if (std::isnan(value)) return 0;
    // Casting a double outside the range of int is undefined, so the limits are tested before the
    // cast.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string FormatMoney(double value) {
    return Render(RoundDecimal(value, 2, 13), 0);
}

std::string FormatMoney2(double value) {
    return Render(RoundDecimal(value, 2, 15), 2);
}

StrictAmount ReadStrictAmount(std::string_view text, AmountRules rules) {
    StrictAmount amount;
    std::size_t i = 0;
    const bool negative = rules.minusAllowed && !text.empty() && text[0] == '-';
    if (negative) ++i;
    const std::size_t wholeBegin = i;
    std::int64_t whole = 0;
    bool tooLarge = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (whole >= kMoneyLimitCents / 100) tooLarge = true;  // keeps reading, never overflows
        if (!tooLarge) whole = whole * 10 + (text[i] - '0');
    }
    if (i == wholeBegin) return amount;  // no digit before the point (".5", "-", "", "NaN")
    std::int64_t cents = 0;
    bool extraDecimals = false;
    bool roundUp = false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionBegin = ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            const std::size_t place = i - fractionBegin;
            if (place < 2)
                cents += (text[i] - '0') * (place == 0 ? 10 : 1);
            else {
                if (place == 2) roundUp = text[i] >= '5';
                extraDecimals = true;
            }
        }
        if (i == fractionBegin) return amount;  // "12."
    }
    if (i != text.size()) return amount;  // an exponent, blanks, letters, a second point
    if (extraDecimals && !rules.roundsExtraDecimals) {
        amount.fault = AmountFault::TooManyDecimals;
        return amount;
    }
    const std::int64_t total = tooLarge ? kMoneyLimitCents : whole * 100 + cents + (roundUp ? 1 : 0);
    if (total >= kMoneyLimitCents) {
        amount.fault = AmountFault::TooLarge;
        return amount;
    }
    amount.cents = negative ? -total : total;
    amount.fault = AmountFault::None;
    return amount;
}

namespace {
std::string CentsText(std::int64_t cents, bool twoDecimals) {
    // The magnitude as unsigned: the most negative value has no positive counterpart.
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / 100);
    const auto fraction = static_cast<int>(magnitude % 100);
    if (twoDecimals || fraction != 0) {
        out += '.';
        out += static_cast<char>('0' + fraction / 10);
        if (twoDecimals || fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
    }
    return out;
}
}  // namespace

std::string FormatCents(std::int64_t cents) {
    return CentsText(cents, false);
}

std::string FormatCents2(std::int64_t cents) {
    return CentsText(cents, true);
}

std::string QuotedValue(std::string_view text) {
    constexpr std::size_t kShown = 24;
    // Cut before the first byte that begins the 25th character: continuation bytes stay with theirs.
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && ++characters > kShown) break;
    }
    return "\"" + std::string(text.substr(0, end)) + (end < text.size() ? "…" : "") + "\"";
}

std::string InvalidAmountText(std::string_view text) {
    return "无效金额" + QuotedValue(text);
}

bool NearlyEqual(double a, double b) {
    return std::fabs(a - b) < 0.0000001;
}

}  // namespace core
