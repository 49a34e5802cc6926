#pragma once
// Finding a fragment in short texts (an account, a mobile number, a remark) as a person types
// it: Latin letters in either case and the full-width forms of ASCII (digits, letters, signs typed
// with a Chinese input method) match their plain forms; every other character, Chinese included,
// matches only itself.
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The text with U+FF01..U+FF5E turned into U+0021..U+007E, U+3000 into a space, then ASCII
// letters into lower case. Bytes that are no UTF-8 pass through unchanged.
std::string FoldForFind(std::string_view utf8);

// The folded fields one after another with a line break between them, so that a fragment matches
// inside one field and never across two.
std::string FindHaystack(const std::vector<std::string_view>& fields);

// What a typed query looks for: folded, without surrounding spaces, a line break inside read as
// a space; empty means no find.
std::string FindQuery(std::string_view typed);

// The folded query occurs in the haystack (an empty query matches nothing).
bool FindMatches(std::string_view haystack, std::string_view query);

}  // namespace core
