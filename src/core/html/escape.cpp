#include "core/html/escape.h"

#include <algorithm>

namespace core::html {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence a lead byte starts (the parser's output is well-formed).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

unsigned CodePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return lead;
    unsigned code = lead & (0xFFu >> (sequence.size() + 1));
    for (std::size_t i = 1; i < sequence.size(); ++i)
        code = code << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
    return code;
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
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const std::string_view sequence = text.substr(at, length);
        at += length;
        const unsigned code = CodePoint(sequence);
        if (code == 0xA0) {
            out += "&nbsp;";
        } else if (code == '\r') {
            out += "&#13;";  // a parser reads a carriage return that stands as it is as a line feed
        } else if (ReadAsReplacement(code)) {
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
