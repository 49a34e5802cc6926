#pragma once
// What a message may hold: exactly what the composer writes (fonts with face, size and colour;
// STRONG, EM, U; line breaks; pictures) and what the service's own pages write (the header line's
// styled font, B, paragraphs, web links). Everything else is unwrapped to its text, or dropped
// with its content where that content is not text to read (scripts, style sheets, frames, forms).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core::html {

// Kept elements nest at most this deep below the body. The composer writes four (FONT, STRONG,
// EM, U); rich text has no limit of its own, and each level of a nested table doubles its layout.
inline constexpr int kMaxDepth = 16;
// Pictures kept per message. The composer sends at most two files (emoticons count among them)
// and any pictures pasted from a web page as their addresses: room for those, and for no flood
// of fetches.
inline constexpr int kMaxPictures = 16;

// What the parser is given of a page, and how much of it is written back. A message is at most
// 64 KiB at the service (GBK; half as long again in UTF-8) and its page a little more; a page
// beyond that is no message of the composer, and what lies past the limit is left out. Written
// back, the page stays below what is read, so that sanitising it again leaves it whole.
inline constexpr std::size_t kMaxPageBytes = 256 * 1024;
inline constexpr std::size_t kMaxWrittenBytes = 192 * 1024;
// The longest address or value an attribute keeps.
inline constexpr std::size_t kMaxAttributeBytes = 4096;
// Elements the parser may have open at once, the longest tag it is given and the most attributes
// of one (bounded_tags.h): far more than kMaxDepth, than a tag of kMaxAttributeBytes and than the
// attributes of any tag kept, so that loosely closed markup and long addresses are parsed as they
// stand.
inline constexpr int kMaxOpenTags = 128;
inline constexpr std::size_t kMaxTagBytes = 8192;
inline constexpr int kMaxTagAttributes = 32;

enum class Treatment {
    Keep,    // written back with its allowed attributes
    Unwrap,  // left out, its content kept
    Drop,    // left out with its content
};

// `name`: the element's name in lower case.
Treatment TreatmentOf(std::string_view name);

// Elements without content and end tag.
bool IsVoid(std::string_view name);

// The value an attribute is written back with, nullopt when it is dropped.
std::optional<std::string> KeptAttribute(std::string_view element, std::string_view attribute,
                                         std::string_view value);

// The attribute an element is nothing without (a link's address, a picture's source), or "".
std::string_view RequiredAttribute(std::string_view element);

}  // namespace core::html
