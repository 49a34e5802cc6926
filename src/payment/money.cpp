#include "payment/money.h"

#include "core/ascii_text.h"
#include "core/number.h"

namespace payment {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits and an optional fraction from `i`; advances `i` past what was read. Whole part and the
// cents are accumulated exactly, held at kMaxCents.
struct Digits {
    std::int64_t cents = 0;
    bool any = false;
};

Digits ReadDigits(std::string_view text, std::size_t& i) {
    Digits d;
    std::int64_t whole = 0;
    const std::size_t begin = i;
    while (i < text.size() && IsDigit(text[i])) {
        if (whole <= kMaxCents.count / 100) whole = whole * 10 + (text[i] - '0');
        ++i;
    }
    d.any = i > begin;
    std::int64_t fraction = 0;  // in thousandths
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
        ++i;
        int place = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++place) {
            if (place < 3) fraction = fraction * 10 + (text[i] - '0');
        }
        for (; place < 3; ++place) fraction *= 10;
        d.any = true;
    }
    const std::int64_t cents = whole * 100 + (fraction + 5) / 10;
    d.cents = cents > kMaxCents.count ? kMaxCents.count : cents;
    return d;
}

}  // namespace

Cents ReadCents(std::string_view text) {
    text = core::Trim(text);  // what follows the number is not read anyway
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const Digits d = ReadDigits(text, i);
    if (!d.any) return {};
    return {negative ? -d.cents : d.cents};
}

namespace {
ServiceAmount ReadServiceAmount(std::string_view text, std::string_view what, std::string_view consequence) {
    const core::StrictAmount amount = core::ReadStrictAmount(text);
    if (amount.ok()) return {Cents{amount.cents}, std::nullopt};
    std::string refusal(what);
    refusal += core::QuotedValue(text);
    switch (amount.fault) {
        case core::AmountFault::TooManyDecimals:
            refusal += "超过两位小数";
            break;
        case core::AmountFault::TooLarge:
            refusal += "超出金额上限";
            break;
        case core::AmountFault::None:
        case core::AmountFault::NotPlain:
            refusal += "不是有效的金额";
            break;
    }
    return {Cents{}, refusal.append(consequence)};
}
}  // namespace

ServiceAmount ReadPrice(std::string_view text) {
    return ReadServiceAmount(text, "价格", "，无法下单。请刷新价格，或联系客服。");
}

ServiceAmount ReadBalance(std::string_view text) {
    return ReadServiceAmount(text, "可用余额", "，无法使用余额支付。请联系客服。");
}

std::string FormatTwoDecimals(Cents amount) {
    return core::FormatCents2(amount.count);
}

std::string FormatShortest(Cents amount) {
    return core::FormatCents(amount.count);
}

}  // namespace payment
