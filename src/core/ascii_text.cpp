/*
 * Folds case by byte arithmetic on the ASCII letters, so the results do not depend on the locale.
 * The comparing and searching functions fold both sides through AsciiLower. Trim and Split copy no
 * text: their views point into the caller's characters, which must outlive them.
 */
#include "core/ascii_text.h"

#include <algorithm>

namespace core {
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return AsciiLower(c); });
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    if (from > text.size()) return std::string_view::npos;
    auto hit = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(),
                           needle.end(), [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    // An empty needle is found at `from`, even when that is the end of the text, so reaching the
    // end means absent only for a non-empty needle.
    if (hit == text.end() && !needle.empty()) return std::string_view::npos;
    return static_cast<std::size_t>(hit - text.begin());
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
    return FindNoCase(text, needle) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    // For "  ab " the first kept position is 2 and the last is 3, giving a length of 2.
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    // An empty separator would be found at every position without moving on: nothing to split at.
    if (separator.empty()) return {text};
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest after the last separator is always added: "a,b," gives "a", "b" and an empty piece,
    // and an empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace core
