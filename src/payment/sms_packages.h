#pragma once
// The three SMS packages of SmsTopUpWindow and its top-up request.
#include <array>
#include <optional>
#include <string_view>

#include "core/protocol/call.h"

namespace payment {

struct SmsPackage {
    std::string_view item;   // the list item
    std::string_view label;  // the amount label shown for it
};

inline constexpr std::array<SmsPackage, 3> kSmsPackages{
    {{"1000条", "需要支付：100元"}, {"5000条", "需要支付：500元"}, {"10000条", "需要支付：1000元"}}};

// The label of the package whose item equals the list text; nullopt for any other text.
std::optional<std::string_view> SmsLabelFor(std::string_view listText);

// "jine=" + the amount of the label + "&addsum=" + the list text without its last "条".
core::protocol::Call SmsTopUpCall(std::string_view base, std::string_view amountLabel,
                                  std::string_view listText);

// The question asked before a purchase, naming what is sent: "确定支付100元购买1000条短信吗？...".
inline constexpr std::string_view kSmsTopUpQuestionTitle = "购买确认";
std::string SmsTopUpQuestion(std::string_view amountLabel, std::string_view listText);

inline constexpr std::string_view kSmsTopUpFailed =
    "网络请求失败，短信余额没有增加，未产生任何扣款。请检查网络后重试。";
// Shown when the service answered the top-up and its reply was lost: the balance may be up.
inline constexpr std::string_view kSmsTopUpReplyLost =
    "服务器已收到请求，但应答没有完整传回，无法确认短信余额是否已增加。"
    "请先在个人中心刷新短信余额，再决定是否重试。";
// Shown when the top-up was answered by a redirect, which is never followed nor sent again.
inline constexpr std::string_view kSmsTopUpRedirected =
    "服务器没有直接答复这次购买，而是要求转到别的地址；程序没有跟随，也不会重发。"
    "短信余额可能已经增加、费用可能已经扣除，请先在个人中心刷新短信余额，确认后再决定是否重试。";

}  // namespace payment
