#include "core/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace core {
namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// An iconv converter. Opening one is far dearer than a short conversion: keep it.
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

  private:
    IconvHandle handle_;
};

// GBK is stateless, one or two bytes a character. Every code is looked up once through iconv and
// kept, so decoding a large reply costs a table walk instead of iconv's two-step conversion; the
// mapping is iconv's own, byte for byte.
class GbkDecodeTable {
  public:
    GbkDecodeTable() {
        const Converter iconvDecoder("UTF-8", "GBK");
        if (!iconvDecoder.valid()) return;
        for (int b = 0; b < 256; ++b) single_[b] = Lookup(iconvDecoder, {static_cast<char>(b)});
        for (int lead = 0x80; lead < 0x100; ++lead) {
            if (single_[lead] != 0) continue;
            for (int trail = 0; trail < 256; ++trail) {
                pair_[lead - 0x80][trail] =
                    Lookup(iconvDecoder, {static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }

    // UTF-8 of a code, packed: length in the top byte (0 = not a character), bytes below it.
    std::uint32_t Single(unsigned char b) const { return single_[b]; }
    std::uint32_t Pair(unsigned char lead, unsigned char trail) const {
        return lead < 0x80 ? 0 : pair_[lead - 0x80][trail];
    }

  private:
    static std::uint32_t Lookup(const Converter& converter, std::string code) {
        std::string_view in(code);
        std::string out;
        std::size_t used = 0;
        if (converter.Convert(in, out, used) != 0 || used == 0 || used > 3) return 0;
        std::uint32_t packed = static_cast<std::uint32_t>(used) << 24;
        for (std::size_t i = 0; i < used; ++i) {
            packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(out[i])) << (8 * i);
        }
        return packed;
    }

    std::array<std::uint32_t, 256> single_{};
    std::array<std::array<std::uint32_t, 256>, 128> pair_{};
};

const GbkDecodeTable& DecodeTable() {
    static const GbkDecodeTable table;
    return table;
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
    const GbkDecodeTable& table = DecodeTable();
    // A character takes at most 3 bytes of UTF-8 for the 2 bytes of GBK; room runs short only
    // where single bytes become 3 (a mark, the euro sign).
    std::string out(gbk.size() + gbk.size() / 2 + 16, '\0');
    std::size_t used = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(gbk.data());
    const auto* const end = p + gbk.size();
    while (p != end) {
        if (out.size() - used < 8)
            out.resize(std::max(out.size() * 2, used + 3 * static_cast<std::size_t>(end - p) + 8));
        char* dst = out.data() + used;
        std::uint64_t eight = 0;
        if (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080ULL) == 0)) {
            std::memcpy(dst, p, 8);  // a run of ASCII
            used += 8;
            p += 8;
            continue;
        }
        if (*p < 0x80) {
            *dst = static_cast<char>(*p++);
            ++used;
            continue;
        }
        std::uint32_t code = end - p >= 2 ? table.Pair(p[0], p[1]) : 0;
        if (code != 0) {
            p += 2;
        } else {
            // An invalid or cut-off sequence is marked and decoding goes on after its first byte,
            // so a broken lead byte never swallows the ASCII character that follows it.
            code = table.Single(*p++);
            if (code == 0) code = 0x03BDBFEF;  // U+FFFD
        }
        const std::size_t length = code >> 24;
        for (std::size_t i = 0; i < length; ++i) dst[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
        used += length;
    }
    out.resize(used);
    return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
    std::string out;
    const Converter& encoder = GbkEncoder();
    if (!encoder.valid()) return out;
    std::size_t used = 0;
    while (encoder.Convert(utf8, out, used) != 0) {
        // A character GBK cannot hold is skipped whole, a malformed byte alone; each leaves a "?".
        const std::size_t length = Utf8SequenceLength(utf8);
        utf8.remove_prefix(length == 0 ? 1 : length);
        if (out.size() == used) out.resize(used + utf8.size() * 2 + 16);
        out[used++] = '?';
    }
    out.resize(used);
    return out;
}

std::string Utf8ReplyToGbk(std::string_view utf8Bytes) {
    return Utf8ToGbk(utf8Bytes.substr(0, utf8Bytes.find('\0')));
}

}  // namespace core
