#include "payment/amount_texts.h"

#include <algorithm>

#include "core/number.h"
#include "core/text_between.h"
#include "payment/price_list.h"

namespace payment {
namespace {

constexpr std::string_view kAmountPrefix = "需要支付：";
constexpr std::string_view kBalancePrefix = "可用余额：";
constexpr std::string_view kYuan = "元";

std::string Joined(std::string_view prefix, std::string_view value) {
    std::string text;
    text.reserve(prefix.size() + value.size() + kYuan.size());
    return text.append(prefix).append(value).append(kYuan);
}

// Bytes of the UTF-8 character that begins at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    // The lead byte gives the length: ":" is 0x3A and takes one byte, the full-width "：" begins
    // with 0xEF and takes three. A stray continuation byte counts as one.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A character cut off at the end of the text must not carry the caller past it.
    return std::min(length, text.size() - at);
}

}  // namespace

std::string AmountLabel(std::string_view amountText) {
    return Joined(kAmountPrefix, amountText);
}

std::string AmountOfLabel(std::string_view label) {
    return core::TextBetween(label, kAmountPrefix, kYuan);
}

std::string BalanceLabel(std::string_view balanceText) {
    return Joined(kBalancePrefix, balanceText);
}

std::string AmountToPay::Text() const {
    return leftByBalance ? FormatTwoDecimals(cents) : FormatShortest(cents);
}

std::string BalanceOfDescription(std::string_view description) {
    constexpr std::string_view kBalance = "余额";
    const std::size_t at = description.rfind(kBalance);
    if (at == std::string_view::npos) return {};
    std::size_t begin = at + kBalance.size();
    // When the text ends with the word itself there is no separator to measure, and the result is
    // empty.
    if (begin < description.size()) begin += CharacterLength(description, begin);
    return std::string(description.substr(begin));
}

AmountTexts PayWithBalance(Cents price, Cents balance) {
    if (price > balance) {
        const AmountToPay rest{price - balance, true};
        return {rest, AmountLabel(rest.Text()),
                FormatShortest(price) + " - " + FormatShortest(balance) + " = " + rest.Text() +
                    "元，使用后余额为:0元"};
    }
    const AmountToPay none{};
    const std::string left = FormatTwoDecimals(balance - price);
    return {none, AmountLabel(none.Text()),
            FormatShortest(balance) + " - " + FormatShortest(price) + " = " + left +
                "元，使用后余额为:" + left + "元"};
}

AmountTexts PayWithoutBalance(Cents price) {
    const AmountToPay whole{price};
    return {whole, AmountLabel(whole.Text()), {}};
}

// Only what could be ordered counts: a typed text that is no plain amount ("1e3", "abc") adds nothing.
std::string TopUpExplanation(std::string_view typedAmount, int factorHundredths) {
    const core::StrictAmount typed = core::ReadStrictAmount(typedAmount);
    const Cents paid{typed.ok() ? typed.cents : 0};
    return "将增加余额 " + FormatTwoDecimals(WithBonus(paid, factorHundredths)) +
           "元(*充值的金额仅能用于消费)";
}

}  // namespace payment
