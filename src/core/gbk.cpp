#include "core/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace core {
namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// One converter per thread and direction: opening one is far dearer than a short conversion.
class Converter {
  public:
    Converter(const char* to, const char* from) {
        iconv_t cd = iconv_open(to, from);
        if (cd != reinterpret_cast<iconv_t>(-1)) handle_.reset(cd);
    }

    bool valid() const { return handle_ != nullptr; }

    // Converts as much of `in` as it can into `out`, which holds `used` bytes of result and may
    // carry spare room behind them. Stops at the first byte the converter refuses and returns the
    // errno then (0 when everything was converted).
    int Convert(std::string_view& in, std::string& out, std::size_t& used) const {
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
            if (error != 0 && error != E2BIG) return error;
        }
        return 0;
    }

    // The whole of `in`; `onRefused` appends a stand-in and drops the refused bytes from `in`.
    template <typename OnRefused>
    std::string ConvertAll(std::string_view in, OnRefused onRefused) const {
        std::string out;
        if (!valid()) return out;
        std::size_t used = 0;
        while (Convert(in, out, used) != 0) {
            const std::string_view standIn = onRefused(in);
            if (out.size() < used + standIn.size()) out.resize(used + standIn.size() + in.size() * 2 + 16);
            out.replace(used, standIn.size(), standIn);
            used += standIn.size();
        }
        out.resize(used);
        return out;
    }

  private:
    IconvHandle handle_;
};

const Converter& GbkDecoder() {
    thread_local const Converter converter("UTF-8", "GBK");
    return converter;
}

const Converter& GbkEncoder() {
    thread_local const Converter converter("GBK", "UTF-8");
    return converter;
}

// Length of the UTF-8 sequence that starts `text`, or 0 when it is not a well-formed one.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    // An invalid or cut-off sequence is marked and decoding goes on after its first byte, so a
    // broken lead byte never swallows the ASCII character that follows it.
    return GbkDecoder().ConvertAll(gbk, [](std::string_view& rest) {
        rest.remove_prefix(1);
        return std::string_view("\xEF\xBF\xBD");
    });
}

std::string Utf8ToGbk(std::string_view utf8) {
    // A character GBK cannot hold is skipped whole; a malformed byte alone.
    return GbkEncoder().ConvertAll(utf8, [](std::string_view& rest) {
        const std::size_t length = Utf8SequenceLength(rest);
        rest.remove_prefix(length == 0 ? 1 : length);
        return std::string_view("?");
    });
}

std::string Utf8ReplyToGbk(std::string_view utf8Bytes) {
    return Utf8ToGbk(utf8Bytes.substr(0, utf8Bytes.find('\0')));
}

}  // namespace core
