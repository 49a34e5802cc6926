#pragma once
// The state of the payment windows for as long as AddUserTimeWindow lives: the price list read
// last, the price of the chosen duration, the bonus factor and the values InputBoxWindow hands back.
#include <optional>
#include <string>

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
    Cents price;                 // of the chosen duration; 0 for the free amount
    int factorHundredths = 100;  // the top-up bonus factor, at least 1.00
    InputBoxValues passwordBox;
};

}  // namespace payment
