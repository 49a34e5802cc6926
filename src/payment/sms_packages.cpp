/*
 * Maps a package's list text to its amount label, and builds the top-up request from those same
 * two texts.
 */
#include "payment/sms_packages.h"

#include "payment/amount_texts.h"

namespace payment {

std::optional<std::string_view> SmsLabelFor(std::string_view listText) {
    for (const SmsPackage& package : kSmsPackages) {
        if (package.item == listText) return package.label;
    }
    return std::nullopt;
}

core::protocol::Call SmsTopUpCall(std::string_view base, std::string_view amountLabel,
                                  std::string_view listText) {
    constexpr std::string_view kUnit = "条";
    std::string_view count = listText;
    // "5000条" becomes "5000". The unit is removed by its byte size, and a text without it passes
    // unchanged.
    if (count.ends_with(kUnit)) count.remove_suffix(kUnit.size());
    return core::protocol::SmsTopUp(base, AmountOfLabel(amountLabel), count);
}

}  // namespace payment
