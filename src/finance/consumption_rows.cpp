/*
 * Turns one parsed list reply into grid rows, and passes the reply's kind, message and page count
 * through beside them.
 */
#include "finance/consumption_rows.h"

#include "core/protocol/replies.h"

namespace finance {

ui::PageResult ConsumptionPage(const core::http::Response& reply, int page, Numbering numbering) {
    const core::protocol::ListReply read = core::protocol::ReadList(reply, 9);
    const core::protocol::List& list = read.value;
    ui::PageResult result{read.kind, QString::fromStdString(read.message), list.totalPages, {}};
    // With AcrossPages, page 3 gives (3 - 1) * 10 = 20, so its first piece is numbered 21. Page 1,
    // or a page of 0 or less, adds nothing, which also keeps the cast to an unsigned type from
    // wrapping to a huge number.
    const std::size_t firstNumber =
        numbering == Numbering::AcrossPages && page > 1 ? static_cast<std::size_t>(page - 1) * 10 : 0;
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        const core::protocol::Fields& f = list.rows[r].fields;
        result.rows.push_back(ui::GridRow{{std::to_string(firstNumber + list.rows[r].piece)},
                                          {f[0]},
                                          {f[1], kYellow},
                                          {f[2], kYellow},
                                          {f[3], kRed},
                                          {f[4] + "%"},
                                          {f[5]},
                                          {f[6]},
                                          {f[7]},
                                          {f[8]},
                                          {}});
    }
    return result;
}

}  // namespace finance
