#pragma once
// The promotion window's endpoint: the link it shows (endpoints.h says how endpoints are built).
#include <string>
#include <string_view>

namespace core::protocol {

std::string PromotionLink(std::string_view base, std::string_view key);

}  // namespace core::protocol
