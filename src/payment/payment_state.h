#pragma once
// The state of the payment windows for as long as AddUserTimeWindow lives: the price list read
// last, the price of the chosen duration, the agent's balance, the amount to pay, the bonus factor
// and the values InputBoxWindow hands back. The labels show these; nothing is read back from them.
#include <optional>
#include <string>

#include "payment/amount_texts.h"
#include "payment/money.h"
#include "payment/price_list.h"

namespace payment {

// What InputBoxWindow and its caller share: the caller sets the prompt before it opens; the
// window sets the entered text and the confirmed flag (0 on creation, 1 on confirm).
struct InputBoxValues {
    std::string prompt;
    std::string entered;
    int confirmed = 0;

    // Overwrites the entered text before letting it go: a password is kept nowhere once used.
    void ForgetEntered();
};

struct PaymentState {
    std::optional<PriceList> priceList;
    Cents price;    // of the chosen duration; 0 for the free amount
    Cents balance;  // the agent's available balance, as his account description gave it
    // Why the price or the balance as the service wrote it cannot be ordered with (naming the
    // value); none when it is a plain amount.
    std::optional<std::string> priceRefusal;
    std::optional<std::string> balanceRefusal;
    AmountToPay amountToPay;     // what the amount label shows and a priced order sends
    int factorHundredths = 100;  // the top-up bonus factor, at least 1.00
    InputBoxValues passwordBox;
};

}  // namespace payment
