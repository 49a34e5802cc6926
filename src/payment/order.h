#pragma once
// The order requests of AddUserTimeWindow, their replies, the free-amount checks and the WeChat
// order number.
#include <optional>
#include <string>
#include <string_view>

#include "core/protocol/endpoints.h"
#include "payment/amount_texts.h"
#include "payment/money.h"

namespace payment {

enum class PaymentKind { Alipay, WeChat, Other };

// "0" Alipay, "1" WeChat Pay, "2" cash, bank transfer and the like.
std::string_view KindText(PaymentKind kind);

// The balance sent as syye: empty (none used) unless the box is checked and the balance is above
// 0; then the balance when the price exceeds it, else the price, with two decimals.
std::string BalanceUsed(bool balanceBoxChecked, Cents price, Cents balance);

// The order of a priced duration: the months of its name, the amount to pay, and "syye" when a
// balance is used.
core::protocol::Call PricedOrder(std::string_view base, std::string_view account, PaymentKind kind,
                                 std::string_view durationName, const AmountToPay& amount,
                                 std::string_view balanceUsed);

// Why a typed free amount is refused, or nullopt when it may be ordered. Only a plain decimal
// number above 0 is an amount, and it must be a whole multiple of 100 yuan ("100.5", "150" and
// "1.00" are refused alike).
std::optional<std::string> FreeAmountRefusal(std::string_view typed);

// The WeChat order number: the short timestamp (10 digits), then the last 3 and the last 4
// characters of the account: 17 characters for an account of 4 or more characters.
std::string WeChatOrderNumber(std::string_view shortTimestamp, std::string_view account);

// What an order reply asks for.
struct OrderReply {
    enum class Kind { PaymentPage, PasswordNeeded, Message };
    Kind kind = Kind::Message;
    std::string address;  // PaymentPage: the text between the first "{" and the next "}"
    std::string message;  // the reply text (the failure text for a failed request)
};
// A failed request (empty reply) becomes `failureText`, so the agent is never shown an empty box.
OrderReply ReadOrderReply(std::string_view replyBytes, std::string_view failureText);

// The balance login reply: true for exactly "success"; otherwise `message` is what to show.
bool ReadBalanceLogin(std::string_view replyBytes, std::string& message);

// Shown instead of the empty text of a failed request.
inline constexpr std::string_view kOrderRequestFailed =
    "网络请求失败，订单没有创建，未产生任何扣款。请检查网络后重试。";
// Shown when the service answered the order and its reply was lost: the order may exist.
inline constexpr std::string_view kOrderReplyLost =
    "服务器已收到订单请求，但应答没有完整传回，无法确认订单是否已创建、余额是否已扣除。"
    "请先查看可用余额或联系客服核实，不要急于重复下单。";
inline constexpr std::string_view kBalanceLoginFailed =
    "网络请求失败，登录密码没有验证，未产生任何扣款。请检查网络后重试。";
inline constexpr std::string_view kAccountQueryFailed = "账号信息查询失败，请检查网络后重试。";

}  // namespace payment
