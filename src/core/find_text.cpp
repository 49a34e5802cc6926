#include "core/find_text.h"

#include "core/ascii_text.h"

namespace core {
namespace {

constexpr char32_t kFullWidthFirst = 0xFF01;  // ！
constexpr char32_t kFullWidthLast = 0xFF5E;   // ～
constexpr char32_t kFullWidthOffset = 0xFF01 - 0x21;
constexpr char32_t kIdeographicSpace = 0x3000;
constexpr char kFieldBreak = '\n';  // never part of a typed query

// The full-width and ideographic-space forms all take three UTF-8 bytes (EF BC 81..EF BD 9E,
// E3 80 80): their ASCII counterpart, or 0 for anything else.
char FoldedThreeBytes(unsigned char b0, unsigned char b1, unsigned char b2) {
    if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
    const char32_t c = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
    if (c == kIdeographicSpace) return ' ';
    if (c >= kFullWidthFirst && c <= kFullWidthLast) return static_cast<char>(c - kFullWidthOffset);
    return 0;
}

}  // namespace

std::string FoldForFind(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if ((b0 == 0xEF || b0 == 0xE3) && i + 2 < utf8.size()) {
            const char ascii = FoldedThreeBytes(b0, static_cast<unsigned char>(utf8[i + 1]),
                                                static_cast<unsigned char>(utf8[i + 2]));
            if (ascii != 0) {
                folded += AsciiLower(ascii);
                i += 2;
                continue;
            }
        }
        folded += AsciiLower(utf8[i]);
    }
    return folded;
}

std::string FindHaystack(const std::vector<std::string_view>& fields) {
    std::string haystack;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) haystack += kFieldBreak;
        haystack += FoldForFind(fields[i]);
    }
    return haystack;
}

std::string FindQuery(std::string_view typed) {
    std::string query(Trim(FoldForFind(typed)));
    // A pasted line break would otherwise reach across two fields.
    for (char& c : query)
        if (c == kFieldBreak) c = ' ';
    return query;
}

bool FindMatches(std::string_view haystack, std::string_view query) {
    return !query.empty() && haystack.find(query) != std::string_view::npos;
}

}  // namespace core
