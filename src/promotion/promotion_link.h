#pragma once
// The agent's promotion link: where the people he recruits register as his users.
#include <string>
#include <string_view>

namespace promotion {

// base + "m.asp?m=" + ShortMd5 of the agent name; it depends on nothing else.
std::string PromotionLinkFor(std::string_view baseAddress, std::string_view agentName);

}  // namespace promotion
