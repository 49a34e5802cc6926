#include "core/html/escape.h"

#include <utility>

namespace core::html {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The code point of the well-formed UTF-8 sequence at the start of `text` and its length; a
// malformed one (the parser lets some through, from a reference out of range) reads as one
// byte of U+FFFD.
std::pair<unsigned, std::size_t> NextCodePoint(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    constexpr std::pair<unsigned, std::size_t> kMalformed = {0xFFFD, 1};
    if (length == 0 || length > text.size()) return kMalformed;
    unsigned code = lead & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return kMalformed;
        code = code << 6 | (next & 0x3Fu);
    }
    constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kMalformed;
    return {code, length};
}

// Code points that an HTML parser reads as U+FFFD when they stand in the page as they are
// (a numeric reference such as "&#1;" brings them in): written so, the page reads back the same.
bool ReadAsReplacement(unsigned code) {
    return (code >= 0x01 && code <= 0x08) || code == 0x0B || (code >= 0x0E && code <= 0x1F) ||
           (code >= 0x7F && code <= 0x9F) || (code >= 0xFDD0 && code <= 0xFDEF) ||
           (code & 0xFFFF) == 0xFFFE || (code & 0xFFFF) == 0xFFFF;
}

}  // namespace

const char* EntityOf(char c) {
    for (const auto& [character, entity] : kEntities)
        if (c == character) return entity;
    return nullptr;
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = NextCodePoint(text.substr(at));
        const std::string_view sequence = text.substr(at, length);
        at += length;
        if (code == 0xA0) {
            out += "&nbsp;";
        } else if (code == '\r') {
            out += "&#13;";  // a parser reads a carriage return that stands as it is as a line feed
        } else if (code == 0xFFFD || ReadAsReplacement(code)) {
            out += kReplacement;
        } else if (const char* entity = length == 1 ? EntityOf(sequence[0]) : nullptr) {
            out += entity;
        } else {
            out += sequence;
        }
    }
    return out;
}

}  // namespace core::html
