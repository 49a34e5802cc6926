#include "finance/my_info_labels.h"

#include "core/protocol/replies.h"
#include "finance/withdrawal_rows.h"

namespace finance {

using core::protocol::Fields;

core::protocol::Reply<MyInfoLabels> ReadMyInfo(const core::http::Response& reply) {
    return core::protocol::MapValue(core::protocol::ReadRecord(reply, 4), [](const Fields& f) {
        return MyInfoLabels{"推荐代理佣金比例：" + f[0], "子级代理佣金比例：" + f[1],
                            "可用余额：" + YuanText(f[2]), "短信余额：" + f[3]};
    });
}

core::protocol::Reply<Identity> ReadIdentity(const core::http::Response& reply) {
    return core::protocol::MapValue(core::protocol::ReadRecord(reply, 2), [](Fields f) {
        return Identity{std::move(f[0]), std::move(f[1])};
    });
}

}  // namespace finance
