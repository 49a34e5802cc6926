#include "qrcode/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace qrcode {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Converts text; at a byte that cannot be converted, appends replacement and skips the byte, or
// gives up when there is no replacement.
std::optional<std::string> Convert(std::string_view text, const char* to, const char* from,
                                   std::optional<std::string_view> replacement) {
    const iconv_t opened = iconv_open(to, from);
    if (opened == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    const Converter cd(opened);
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());  // iconv's signature; the input is not written
    std::size_t inLeft = text.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t result = iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ, or EINVAL for a character cut off at the end.
        if (!replacement) return std::nullopt;
        if (out.size() - used < replacement->size()) out.resize(out.size() * 2 + replacement->size());
        out.replace(used, replacement->size(), *replacement);
        used += replacement->size();
        ++in;
        --inLeft;
    }
    out.resize(used);
    return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    // GBK's single bytes are ASCII: such texts are their own UTF-8.
    if (IsAscii(gbk)) return std::string(gbk);
    // Without a converter, keep the bytes rather than lose the text.
    return Convert(gbk, "UTF-8", "GBK", kReplacement).value_or(std::string(gbk));
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return Convert(utf8, "GBK", "UTF-8", std::nullopt);
}

}  // namespace qrcode
