#pragma once
// The order requests of AddUserTimeWindow, their replies, the free-amount checks and the WeChat
// order number.
#include <optional>
#include <string>
#include <string_view>

#include "core/protocol/call.h"
#include "core/protocol/reply.h"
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

// The largest free amount: the last whole hundred yuan below the money type's limit.
inline constexpr Cents kLargestFreeAmount{(kMaxCents.count - 1) / 10000 * 10000};

// Why a typed free amount is refused, or nullopt when it may be ordered. Only a plain decimal
// number above 0 is an amount, and it must be a whole multiple of 100 yuan ("100.5", "150" and
// "1.00" are refused alike) no larger than kLargestFreeAmount.
std::optional<std::string> FreeAmountRefusal(std::string_view typed);

// The WeChat order number: the short timestamp (10 digits), then the last 3 and the last 4
// characters of the account: 17 characters for an account of 4 or more characters.
std::string WeChatOrderNumber(std::string_view shortTimestamp, std::string_view account);

// What an order reply asks for, when it asks for something: a Value of ReadOrderReply.
struct OrderAsk {
    enum class Kind { PaymentPage, PasswordNeeded };
    Kind kind = Kind::PaymentPage;
    std::string address;  // PaymentPage: the text between the first "{" and the next "}"
    std::string text;     // the reply's text, shown when the page cannot be opened
};
// A reply holding "创建订单成功" asks for its payment page, exactly "余额抵扣需要登录" for the login
// password; any other reply is a Message with its text. No answer when nothing came back: the
// window tells a request that failed from a reply that was lost (ServiceActedButReplyLost).
core::protocol::Reply<OrderAsk> ReadOrderReply(const core::http::Response& reply);

// The balance login reply: a Value for exactly "success", a Message with any other text.
struct BalanceLoggedIn {};
core::protocol::Reply<BalanceLoggedIn> ReadBalanceLogin(const core::http::Response& reply);

// Shown when nothing came back of an order: it never reached the service.
inline constexpr std::string_view kOrderRequestFailed =
    "网络请求失败，订单没有创建，未产生任何扣款。请检查网络后重试。";
// Shown when the service answered the order and its reply was lost: the order may exist.
inline constexpr std::string_view kOrderReplyLost =
    "服务器已收到订单请求，但应答没有完整传回，无法确认订单是否已创建、余额是否已扣除。"
    "请先查看可用余额或联系客服核实，不要急于重复下单。";
// Shown when the order was answered by a redirect, which is never followed nor sent again: the
// page it reached may have made the order.
inline constexpr std::string_view kOrderRedirected =
    "服务器没有直接答复这笔订单，而是要求转到别的地址；程序没有跟随，也不会重新下单。"
    "订单可能已经创建、余额可能已经扣除，请先查看可用余额或联系客服核实，不要急于重复下单。";
// Shown when nothing came back of the balance login.
inline constexpr std::string_view kBalanceLoginFailed =
    "网络请求失败，登录密码没有验证，未产生任何扣款。请检查网络后重试。";
inline constexpr std::string_view kAccountQueryFailed = "账号信息查询失败，请检查网络后重试。";

}  // namespace payment
