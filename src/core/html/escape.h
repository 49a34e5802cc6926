#pragma once
// HTML escaping for text and attribute values written back after the sanitiser's walk.
#include <string>
#include <string_view>
#include <utility>

namespace core::html {

// The characters that markup cannot hold as they are, with their entities.
inline constexpr std::pair<char, const char*> kEntities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};

// The entity of a character that markup cannot hold as it is ("&", "<", ">", "\""), or nullptr.
const char* EntityOf(char c);

// Text and attribute values with "&", "<", ">" and "\"" as entities, so that what a peer wrote is
// read back as the same text and never as markup; U+00A0 as &nbsp;, which rich text keeps apart
// from blanks that collapse. Control characters and non-characters, which a parser reads as
// U+FFFD, and malformed UTF-8 are written as U+FFFD.
std::string Escape(std::string_view text);

}  // namespace core::html
