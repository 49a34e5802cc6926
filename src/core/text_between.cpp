/*
 * Cuts out the text between two markers, after putting a real double quote in place of each quote
 * word in the markers. The searched text itself is left unchanged.
 */
#include "core/text_between.h"

#include "core/ascii_text.h"

namespace core {
namespace {

constexpr std::string_view kQuoteWord = "#引号";

std::string WithQuotes(std::string_view marker) {
    std::string out;
    out.reserve(marker.size());
    for (std::size_t at = 0;;) {
        const std::size_t found = marker.find(kQuoteWord, at);
        // On the last round found is npos, and npos minus at still exceeds what remains, so substr
        // takes the whole rest.
        out.append(marker.substr(at, found - at));
        if (found == std::string_view::npos) return out;
        out += '"';
        at = found + kQuoteWord.size();
    }
}

// Only ASCII letters fold: the bytes of a UTF-8 multibyte character are all above 0x7F.
std::size_t Find(std::string_view text, std::string_view needle, std::size_t from, bool ignoreCase) {
    return ignoreCase ? FindNoCase(text, needle, from) : text.find(needle, from);
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::size_t start, bool ignoreCase) {
    const std::string leftMarker = WithQuotes(left);
    const std::string rightMarker = WithQuotes(right);
    // Start 1 means offset 0; a start of 0 is read the same way, which keeps the subtraction from
    // wrapping around.
    const std::size_t from = start == 0 ? 0 : start - 1;
    const std::size_t leftAt = Find(text, leftMarker, from, ignoreCase);
    if (leftAt == std::string_view::npos) return {};
    // Searching behind the left marker lets both markers be equal: "|a|b" with "|" twice gives
    // "a".
    const std::size_t inner = leftAt + leftMarker.size();
    const std::size_t rightAt = Find(text, rightMarker, inner, ignoreCase);
    if (rightAt == std::string_view::npos) return {};
    return std::string(text.substr(inner, rightAt - inner));
}

}  // namespace core
