#pragma once
// Small ASCII text routines: header names, schemes, cookie names, INI names and markers fold only
// ASCII letters; other bytes pass through untouched, so no multibyte character is altered.
#include <string>
#include <string_view>
#include <vector>

namespace core {

char AsciiLower(char c);
char AsciiUpper(char c);
std::string AsciiLower(std::string_view text);

// Equal texts when ASCII case is ignored.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Position of `needle` in `text` from `from`, ignoring ASCII case; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

bool ContainsNoCase(std::string_view text, std::string_view needle);

// Without leading and trailing spaces, tabs, CR and LF.
std::string_view Trim(std::string_view text);

// The pieces between separators, empty pieces included. An empty separator leaves the text whole:
// one piece.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

}  // namespace core
