#pragma once
// Small ASCII text routines of the HTTP client. Header names, schemes and cookie names are ASCII;
// other bytes pass through untouched, so GBK text is never altered.
#include <string>
#include <string_view>
#include <vector>

namespace core::http::detail {

std::string AsciiLower(std::string_view text);

// Position of `needle` in `text` from `from`, ignoring ASCII case; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

bool ContainsNoCase(std::string_view text, std::string_view needle);

// Without leading and trailing spaces, tabs, CR and LF.
std::string_view Trim(std::string_view text);

// The pieces between separators, empty pieces included.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

}  // namespace core::http::detail
