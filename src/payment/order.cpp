#include "payment/order.h"

#include "core/number.h"
#include "core/protocol/payment_endpoints.h"
#include "core/protocol/replies.h"
#include "core/text_between.h"
#include "payment/amount_texts.h"
#include "payment/price_list.h"

namespace payment {
namespace {

// The last `count` characters of a UTF-8 text (all of it when shorter).
std::string_view LastCharacters(std::string_view text, std::size_t count) {
    std::size_t begin = text.size();
    for (std::size_t found = 0; begin > 0 && found < count;) {
        --begin;
        // UTF-8 continuation bytes have the form 10xxxxxx and are stepped over, so the cut falls
        // on the start of a character. For "张三" and a count of 1 it goes back three bytes.
        if ((static_cast<unsigned char>(text[begin]) & 0xC0) != 0x80) ++found;
    }
    return text.substr(begin);
}

}  // namespace

std::string_view KindText(PaymentKind kind) {
    switch (kind) {
        case PaymentKind::Alipay:
            return "0";
        case PaymentKind::WeChat:
            return "1";
        case PaymentKind::Other:
            break;
    }
    return "2";
}

std::string BalanceUsed(bool balanceBoxChecked, Cents price, Cents balance) {
    if (!balanceBoxChecked || balance <= Cents{}) return {};
    // With a balance of 120.50, a price of 300 gives "120.50" and a price of 100 gives "100.00".
    return FormatTwoDecimals(price > balance ? balance : price);
}

core::protocol::Call PricedOrder(std::string_view base, std::string_view account, PaymentKind kind,
                                 std::string_view durationName, const AmountToPay& amount,
                                 std::string_view balanceUsed) {
    return core::protocol::CreateOrder(base, account, KindText(kind), MonthsOf(durationName), amount.Text(),
                                       balanceUsed);
}

std::optional<std::string> FreeAmountRefusal(std::string_view typed) {
    const core::StrictAmount amount = core::ReadStrictAmount(typed);
    switch (amount.fault) {
        case core::AmountFault::NotPlain:
            return "金额必须大于0";
        case core::AmountFault::TooManyDecimals:
            return "金额必须是100的整数倍";
        case core::AmountFault::TooLarge:
            return "金额过大，单笔最多" + FormatShortest(kLargestFreeAmount) + "元";
        case core::AmountFault::None:
            break;
    }
    if (amount.cents <= 0) return "金额必须大于0";
    if (amount.cents % 10000 != 0) return "金额必须是100的整数倍";
    return std::nullopt;
}

std::string WeChatOrderNumber(std::string_view shortTimestamp, std::string_view account) {
    std::string number(shortTimestamp);
    // The two pieces overlap: account "13800138000" adds "000" and then "8000".
    number.append(LastCharacters(account, 3)).append(LastCharacters(account, 4));
    return number;
}

core::protocol::Reply<OrderAsk> ReadOrderReply(const core::http::Response& reply) {
    if (!reply.answered()) return {};
    std::string text = core::protocol::ReadText(reply.body);
    if (text.find("创建订单成功") != std::string::npos) {
        std::string address = core::TextBetween(text, "{", "}");
        return core::protocol::ValueReply(
            OrderAsk{OrderAsk::Kind::PaymentPage, std::move(address), std::move(text)});
    }
    if (text == "余额抵扣需要登录")
        return core::protocol::ValueReply(OrderAsk{OrderAsk::Kind::PasswordNeeded, {}, std::move(text)});
    return core::protocol::MessageReply<OrderAsk>(std::move(text));
}

core::protocol::Reply<BalanceLoggedIn> ReadBalanceLogin(const core::http::Response& reply) {
    if (!reply.answered()) return {};
    std::string text = core::protocol::ReadText(reply.body);
    if (text == "success") return core::protocol::ValueReply(BalanceLoggedIn{});
    return core::protocol::MessageReply<BalanceLoggedIn>(std::move(text));
}

}  // namespace payment
