#include "promotion/promotion_link.h"

#include "core/digest.h"
#include "core/protocol/promotion_endpoints.h"

namespace promotion {

std::string PromotionLinkFor(std::string_view baseAddress, std::string_view agentName) {
    return core::protocol::PromotionLink(baseAddress, core::ShortMd5(agentName));
}

}  // namespace promotion
