#pragma once
// What a message may hold: exactly what the composer writes (fonts with face, size and colour;
// STRONG, EM, U; line breaks; pictures) and what the service's own pages write (the header line's
// styled font, B, paragraphs, web links). Everything else is unwrapped to its text, or dropped
// with its content where that content is not text to read (scripts, style sheets, frames, forms).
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
