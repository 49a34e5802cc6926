#pragma once
// The main window's endpoints: the unread count and the user list (endpoints.h says how they are
// built).
#include <string_view>

#include "core/protocol/call.h"

namespace core::protocol {

Call UnreadCount(std::string_view base);  // N
Call RegionNames(std::string_view base);  // "a,b,c"
Call RecommendedUsers(std::string_view base, int page, std::string_view order, int kind,
                      std::string_view year);  // L
Call RegionalAgents(std::string_view base, int page, std::string_view region, std::string_view order,
                    std::string_view year);  // L

}  // namespace core::protocol
