#include "qrcode/gbk.h"

#include <algorithm>

#include "platform/code_page.h"

namespace qrcode {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Converts text; at a character that cannot be converted, appends replacement and skips its first
// byte, or gives up when there is no replacement.
std::optional<std::string> Convert(std::string_view text, platform::CodePage to, platform::CodePage from,
                                   std::optional<std::string_view> replacement) {
    const platform::CodePageConverter converter(to, from);
    if (!converter.valid()) return std::nullopt;
    std::string out;
    std::size_t used = 0;
    while (!converter.Convert(text, out, used)) {
        if (!replacement) return std::nullopt;
        if (out.size() < used + replacement->size()) out.resize(used + replacement->size());
        out.replace(used, replacement->size(), *replacement);
        used += replacement->size();
        text.remove_prefix(1);
    }
    out.resize(used);
    return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    // GBK's single bytes are ASCII: such texts are their own UTF-8.
    if (IsAscii(gbk)) return std::string(gbk);
    // Without a converter, keep the bytes rather than lose the text.
    return Convert(gbk, platform::CodePage::Utf8, platform::CodePage::Gbk, kReplacement)
        .value_or(std::string(gbk));
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return Convert(utf8, platform::CodePage::Gbk, platform::CodePage::Utf8, std::nullopt);
}

}  // namespace qrcode
