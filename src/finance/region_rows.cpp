#include "finance/region_rows.h"

#include "core/protocol/replies.h"

namespace finance {

ui::PageResult RegionPage(const core::http::Response& reply) {
    const core::protocol::ListReply read = core::protocol::ReadRegions(reply);
    const core::protocol::List& regions = read.value;
    ui::PageResult result{read.kind, QString::fromStdString(read.message), regions.totalPages, {}};
    for (std::size_t r = 0; r < regions.rows.size(); ++r) {
        const core::protocol::Fields& f = regions.rows[r].fields;
        const bool exclusive = f[3] == "0";
        result.rows.push_back(ui::GridRow{{std::to_string(regions.rows[r].piece)},
                                          {f[0]},
                                          {f[1]},
                                          {f[2]},
                                          {exclusive ? "独享" : "共享", exclusive ? kRed : kYellow},
                                          {f[4]}});
    }
    return result;
}

}  // namespace finance
