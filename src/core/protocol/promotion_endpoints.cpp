#include "core/protocol/promotion_endpoints.h"

#include "core/protocol/endpoint_parts.h"

namespace core::protocol {

using namespace parts;

std::string PromotionLink(std::string_view base, std::string_view key) {
    return Join(base, "", "m.asp?" + Form().Add("m", key).text());
}

}  // namespace core::protocol
