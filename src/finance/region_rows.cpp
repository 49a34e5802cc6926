/*
 * Builds one page of region rows from a reply, and takes the reply's text as the message when it
 * holds no regions.
 */
#include "finance/region_rows.h"

#include "core/protocol/replies.h"

namespace finance {

ListPage RegionPage(std::string_view reply) {
    const core::protocol::RegionReply regions = core::protocol::ReadRegions(reply);
    ListPage result{regions.hasRegions, {}, regions.totalPages, {}};
    if (!regions.hasRegions) result.message = core::protocol::ReadText(reply);
    for (std::size_t r = 0; r < regions.rows.size(); ++r) {
        const core::protocol::Fields& f = regions.rows[r].fields;
        // Only an exact "0" is exclusive; any other text, an empty one included, shows as shared.
        const bool exclusive = f[3] == "0";
        // The number is the piece's own from the parser, not the loop index r.
        result.rows.push_back(Row{{std::to_string(regions.rows[r].piece)},
                                  {f[0]},
                                  {f[1]},
                                  {f[2]},
                                  {exclusive ? "独享" : "共享", exclusive ? kRed : kYellow},
                                  {f[4]}});
    }
    return result;
}

}  // namespace finance
