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

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    // GBK's single bytes are ASCII: such texts are their own UTF-8.
    if (std::all_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(gbk);
    }
    const iconv_t opened = iconv_open("UTF-8", "GBK");
    if (opened == reinterpret_cast<iconv_t>(-1))
        return std::string(gbk);  // keep the bytes, not lose the text
    const Converter cd(opened);
    std::string out(gbk.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(gbk.data());  // iconv's signature; the input is not written
    std::size_t inLeft = gbk.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t result = iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            // EILSEQ or EINVAL (a lead byte at the end): replace one byte and go on.
            if (out.size() - used < kReplacement.size()) out.resize(out.size() * 2);
            out.replace(used, kReplacement.size(), kReplacement);
            used += kReplacement.size();
            ++in;
            --inLeft;
        }
    }
    out.resize(used);
    return out;
}

}  // namespace qrcode
