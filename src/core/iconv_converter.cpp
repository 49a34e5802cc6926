/*
 * Converts text in rounds through one kept iconv handle, growing the output as needed and moving
 * the input forward to where it stopped.
 */
#include "core/iconv_converter.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace core::detail {

void IconvConverter::Closer::operator()(void* cd) const {
    iconv_close(static_cast<iconv_t>(cd));
}

IconvConverter::IconvConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1, not null. Leaving the handle null makes valid() false and
    // keeps iconv_close away from it.
    if (cd != reinterpret_cast<iconv_t>(-1)) handle_.reset(cd);
}

int IconvConverter::Convert(std::string_view& in, std::string& out, std::size_t& used) const {
    auto cd = static_cast<iconv_t>(handle_.get());
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // initial shift state
    while (!in.empty()) {
        const std::size_t wanted = used + in.size() * 2 + 16;
        if (out.size() < wanted) out.resize(std::max(wanted, out.size() * 2));
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data() + used;
        std::size_t dstLeft = out.size() - used;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
        used = out.size() - dstLeft;
        in.remove_prefix(in.size() - srcLeft);
        // E2BIG only means the output filled up, so the next round makes more room. out stays
        // longer than its result; the caller cuts it to used.
        if (error != 0 && error != E2BIG) return error;
    }
    return 0;
}

}  // namespace core::detail
