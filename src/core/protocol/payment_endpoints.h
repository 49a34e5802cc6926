#pragma once
// The payment windows' endpoints: prices, orders, the payment login and the SMS top-up
// (endpoints.h says how they are built).
#include <string>
#include <string_view>

#include "core/protocol/call.h"

namespace core::protocol {

Call UserDescription(std::string_view base, std::string_view account);  // T
Call PriceList(std::string_view base);                                  // B
// kind: "0" Alipay, "1" WeChat, "2" other. balanceUsed empty: no balance used.
Call CreateOrder(std::string_view base, std::string_view account, std::string_view kind,
                 std::string_view months, std::string_view amount, std::string_view balanceUsed);  // T
Call CreateTopUpOrder(std::string_view base, std::string_view account, std::string_view kind,
                      std::string_view freeAmount);                                             // T
Call PaymentLogin(std::string_view base, std::string_view account, std::string_view password);  // T
Call SmsTopUp(std::string_view base, std::string_view price, std::string_view count);           // T

// The WeChat payment page's address, shown as a QR picture, not requested.
std::string WeChatPayAddress(std::string_view base, std::string_view orderNumber, std::string_view account,
                             std::string_view freeAmount);

}  // namespace core::protocol
