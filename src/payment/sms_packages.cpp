#include "payment/sms_packages.h"

#include "core/protocol/payment_endpoints.h"
#include "payment/amount_texts.h"

namespace payment {

std::optional<std::string_view> SmsLabelFor(std::string_view listText) {
    for (const SmsPackage& package : kSmsPackages) {
        if (package.item == listText) return package.label;
    }
    return std::nullopt;
}

namespace {
std::string_view CountOf(std::string_view listText) {
    constexpr std::string_view kUnit = "条";
    if (listText.ends_with(kUnit)) listText.remove_suffix(kUnit.size());
    return listText;
}
}  // namespace

core::protocol::Call SmsTopUpCall(std::string_view base, std::string_view amountLabel,
                                  std::string_view listText) {
    return core::protocol::SmsTopUp(base, AmountOfLabel(amountLabel), CountOf(listText));
}

std::string SmsTopUpQuestion(std::string_view amountLabel, std::string_view listText) {
    return "确定支付" + AmountOfLabel(amountLabel) + "元购买" + std::string(CountOf(listText)) +
           "条短信吗？费用将从您的可用余额中扣除。";
}

}  // namespace payment
