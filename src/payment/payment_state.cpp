#include "payment/payment_state.h"

namespace payment {

void InputBoxValues::ForgetEntered() {
    // Written through a volatile pointer so the compiler keeps the overwrite of a dying text.
    volatile char* bytes = entered.data();
    for (std::size_t i = 0; i < entered.size(); ++i) bytes[i] = '\0';
    entered.clear();
    entered.shrink_to_fit();
}

}  // namespace payment
