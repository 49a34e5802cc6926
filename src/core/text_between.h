#pragma once
#include <string>
#include <string_view>

namespace core {

// The text between the first `left` marker found from `start` (1-based) and the next `right`
// marker after it; empty when either is missing. In both markers "#引号" stands for a double quote.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::size_t start = 1, bool ignoreCase = false);

}  // namespace core
