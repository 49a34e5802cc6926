/*
 * Turns service records into display values: four fields become captioned labels, two become an
 * identity, and a record of another shape gives nullopt, on which the callers leave their widgets
 * unchanged.
 */
#include "finance/my_info_labels.h"

#include "core/protocol/replies.h"
#include "finance/withdrawal_rows.h"

namespace finance {

std::optional<MyInfoLabels> ReadMyInfo(std::string_view reply) {
    const auto f = core::protocol::ReadRecord(reply, 4);
    if (!f) return std::nullopt;
    return MyInfoLabels{"推荐代理佣金比例：" + (*f)[0], "子级代理佣金比例：" + (*f)[1],
                        "可用余额：" + YuanText((*f)[2]), "短信余额：" + (*f)[3]};
}

std::optional<Identity> ReadIdentity(std::string_view reply) {
    const auto f = core::protocol::ReadRecord(reply, 2);
    if (!f) return std::nullopt;
    return Identity{(*f)[0], (*f)[1]};
}

}  // namespace finance
