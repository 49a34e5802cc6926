#pragma once
#include <string>
#include <string_view>

namespace core::http::detail {

inline constexpr std::string_view kDefaultUserAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// The agent named by a "User-Agent:" line of the header text, else the default agent.
std::string UserAgentOf(std::string_view headerText);

}  // namespace core::http::detail
