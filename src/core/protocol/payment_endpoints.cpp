#include "core/protocol/payment_endpoints.h"

#include "core/digest.h"
#include "core/protocol/endpoint_parts.h"

namespace core::protocol {

using namespace parts;

Call UserDescription(std::string_view base, std::string_view account) {
    return Post(Join(base, kPay, "user.asp"), Form().Add("username", account));
}

Call PriceList(std::string_view base) {
    return Get(Join(base, kPay, "zxjg.asp"));
}

Call CreateOrder(std::string_view base, std::string_view account, std::string_view kind,
                 std::string_view months, std::string_view amount, std::string_view balanceUsed) {
    Form form;
    form.Add("username", account).Add("lx", kind).Add("addtime", months).Add("jine", amount);
    if (!balanceUsed.empty()) form.Add("syye", balanceUsed);
    return Once(Post(Join(base, kPay, "zfb/pay.asp"), form));
}

Call CreateTopUpOrder(std::string_view base, std::string_view account, std::string_view kind,
                      std::string_view freeAmount) {
    return Once(Post(Join(base, kPay, "zfb/pay.asp"),
                     Form().Add("username", account).Add("lx", kind).Add("czje", freeAmount)));
}

Call PaymentLogin(std::string_view base, std::string_view account, std::string_view password) {
    return Post(Join(base, kPay, "zfb/login.asp"),
                Form().Add("username", account).AddEncoded("password", Md5Hex(password)));
}

Call SmsTopUp(std::string_view base, std::string_view price, std::string_view count) {
    return Once(Post(Join(base, kAgent, "zjdx.asp"), Form().Add("jine", price).Add("addsum", count)));
}

std::string WeChatPayAddress(std::string_view base, std::string_view orderNumber, std::string_view account,
                             std::string_view freeAmount) {
    const Form query = Form()
                           .Add("out_trade_no", orderNumber)
                           .Add("body", "账号充值-" + std::string(account))
                           .Add("param", account)
                           .Add("total_fee", freeAmount);
    return Join(base, kPay, "wxpay/NATIVE.asp?" + query.text());
}

}  // namespace core::protocol
