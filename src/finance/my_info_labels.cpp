#include "finance/my_info_labels.h"

#include "core/number.h"
#include "core/protocol/replies.h"

namespace finance {

using core::protocol::Fields;

namespace {
// The balance is only shown here: it may be below zero and carry more decimals (rounded to the
// cent), but a value that is no amount (an exponent, NaN, inf, beyond the money type's limit) is
// named rather than shown as money.
std::string BalanceText(const std::string& field) {
    const core::StrictAmount amount =
        core::ReadStrictAmount(field, {.minusAllowed = true, .roundsExtraDecimals = true});
    if (!amount.ok()) return core::InvalidAmountText(field);
    return core::FormatMoney(static_cast<double>(amount.cents) / 100) + "元";
}
}  // namespace

core::protocol::Reply<MyInfoLabels> ReadMyInfo(const core::http::Response& reply) {
    return core::protocol::MapValue(core::protocol::ReadRecord(reply, 4), [](const Fields& f) {
        return MyInfoLabels{"推荐代理佣金比例：" + f[0], "子级代理佣金比例：" + f[1],
                            "可用余额：" + BalanceText(f[2]), "短信余额：" + f[3]};
    });
}

core::protocol::Reply<Identity> ReadIdentity(const core::http::Response& reply) {
    return core::protocol::MapValue(core::protocol::ReadRecord(reply, 2), [](Fields f) {
        return Identity{std::move(f[0]), std::move(f[1])};
    });
}

}  // namespace finance
