#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/code_page.h"

namespace platform {

struct CodePageConverter::State {
    iconv_t cd;
    ~State() { iconv_close(cd); }
};

namespace {

const char* IconvName(CodePage page) {
    return page == CodePage::Gbk ? "GBK" : "UTF-8";
}

}  // namespace

CodePageConverter::CodePageConverter(CodePage to, CodePage from) {
    const iconv_t cd = iconv_open(IconvName(to), IconvName(from));
    // iconv_open reports failure as -1, not as null; state_ then stays empty, valid() is false and
    // Convert must not be called.
    if (cd != reinterpret_cast<iconv_t>(-1)) state_.reset(new State{cd});
}

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::Convert(std::string_view& in, std::string& out, std::size_t& used) const {
    iconv_t cd = state_->cd;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // initial shift state
    while (!in.empty()) {
        // Twice the input plus 16 leaves room for two-byte GBK characters that take three bytes in
        // UTF-8: with 10 bytes used and 6 left to convert, 38 are wanted.
        const std::size_t wanted = used + in.size() * 2 + 16;
        if (out.size() < wanted) out.resize(std::max(wanted, out.size() * 2));
        char* src = const_cast<char*>(in.data());  // iconv's signature; the input is not written
        std::size_t srcLeft = in.size();
        char* dst = out.data() + used;
        std::size_t dstLeft = out.size() - used;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
        // Both counts move before the error check, so a refusal keeps the converted prefix and
        // leaves `in` at the refused character.
        used = out.size() - dstLeft;
        in.remove_prefix(in.size() - srcLeft);
        // EILSEQ: a character refused; EINVAL: one cut off at the end.
        if (error != 0 && error != E2BIG) return false;
    }
    return true;
}

}  // namespace platform
