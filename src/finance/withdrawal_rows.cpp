#include "finance/withdrawal_rows.h"

#include "core/number.h"
#include "core/protocol/replies.h"

namespace finance {

std::string YuanText(std::string_view amount) {
    return core::FormatMoney(core::ReadNumber(amount)) + "元";
}

ui::PageResult WithdrawalPage(const core::http::Response& reply) {
    const core::protocol::ListReply read = core::protocol::ReadList(reply, 5);
    const core::protocol::List& list = read.value;
    ui::PageResult result{read.kind, QString::fromStdString(read.message), list.totalPages, {}};
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        const core::protocol::Fields& f = list.rows[r].fields;
        const bool out = f[1].starts_with('-');
        result.rows.push_back(
            ui::GridRow{{std::to_string(list.rows[r].piece)},
                        {f[0]},
                        {YuanText(f[1]), out ? kGreen : kRed},
                        {YuanText(f[3])},
                        {f[2]},
                        {f[4], f[4] == "已结算" ? std::optional<QColor>(kRed) : std::nullopt}});
    }
    return result;
}

}  // namespace finance
