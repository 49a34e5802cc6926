#pragma once
// The texts of the amount to pay, the available balance and the explanation line, and the
// numbers read back from them.
#include <string>
#include <string_view>

#include "payment/money.h"

namespace payment {

// The amount label while a free amount is typed: the blank run leaves room for the box.
inline constexpr std::string_view kFreeAmountLabel = "需要支付：          元";

// "需要支付：" + amount + "元".
std::string AmountLabel(std::string_view amountText);
// The text between "需要支付：" and "元".
std::string AmountOfLabel(std::string_view label);

// "可用余额：" + balance + "元".
std::string BalanceLabel(std::string_view balanceText);

// The balance text of an account description: what follows the last "余额" after its one
// separator character (a one-byte ":" as the service writes it; a wider separator is skipped
// whole rather than cut). Empty without "余额".
std::string BalanceOfDescription(std::string_view description);

// The amount to pay of a priced duration: the price, or what the balance leaves of it. The order
// sends it as the amount label shows it.
struct AmountToPay {
    Cents cents;
    bool leftByBalance = false;  // what a balance below the price leaves: written with two decimals

    // "100" (the price, shortest form), "70.00" (left by the balance), "0" (the balance pays all).
    std::string Text() const;
    bool operator==(const AmountToPay&) const = default;
};

struct AmountTexts {
    AmountToPay amount;
    std::string amountLabel;  // "需要支付：" + amount + "元"
    std::string explanation;
};

// The balance box checked: what is left to pay and how the balance is used.
AmountTexts PayWithBalance(Cents price, Cents balance);
// The balance box unchecked: the whole price, no explanation.
AmountTexts PayWithoutBalance(Cents price);

// The explanation while a free amount is typed: what it adds to the balance with the bonus.
std::string TopUpExplanation(std::string_view typedAmount, int factorHundredths);

}  // namespace payment
