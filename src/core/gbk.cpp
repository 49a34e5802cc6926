#include "core/gbk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/gbk_table.h"
#include "core/reuse_pool.h"
#include "platform/code_page.h"

namespace core {
namespace {

// GBK is stateless, one or two bytes a character: decoding walks the table the system's mapping
// was written into at build time, instead of a two-step conversion per call.
std::uint32_t Single(unsigned char b) {
    return detail::kGbkSingle[b];
}
std::uint32_t Pair(unsigned char lead, unsigned char trail) {
    return lead < 0x80 ? 0 : detail::kGbkPair[lead - 0x80][trail];
}

using EncoderPool = ReusePool<platform::CodePageConverter>;

// A converter of its own for the caller (a converter keeps state while it works).
EncoderPool::Lease TakeGbkEncoder() {
    static EncoderPool& pool = *new EncoderPool;  // never destroyed: see ReusePool
    return pool.Take([] {
        return std::make_unique<platform::CodePageConverter>(platform::CodePage::Gbk,
                                                             platform::CodePage::Utf8);
    });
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
        std::uint32_t code = end - p >= 2 ? Pair(p[0], p[1]) : 0;
        if (code != 0) {
            p += 2;
        } else {
            // An invalid or cut-off sequence is marked and decoding goes on after its first byte,
            // so a broken lead byte never swallows the ASCII character that follows it.
            code = Single(*p++);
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
    const EncoderPool::Lease lease = TakeGbkEncoder();
    const platform::CodePageConverter& encoder = *lease;
    if (!encoder.valid()) return out;
    std::size_t used = 0;
    while (!encoder.Convert(utf8, out, used)) {
        // A character GBK cannot hold is skipped whole, a malformed byte alone; each leaves a "?".
        const std::size_t length = Utf8SequenceLength(utf8);
        utf8.remove_prefix(length == 0 ? 1 : length);
        if (out.size() == used) out.resize(used + utf8.size() * 2 + 16);
        out[used++] = '?';
    }
    out.resize(used);
    return out;
}

std::vector<std::string> CharactersOutsideGbk(std::string_view utf8) {
    std::vector<std::string> outside;
    const EncoderPool::Lease lease = TakeGbkEncoder();
    const platform::CodePageConverter& encoder = *lease;
    if (!encoder.valid()) return outside;
    std::string out;
    std::size_t used = 0;
    while (!encoder.Convert(utf8, out, used)) {
        const std::size_t length = Utf8SequenceLength(utf8);
        const std::string character(utf8.substr(0, length == 0 ? 1 : length));
        if (std::find(outside.begin(), outside.end(), character) == outside.end())
            outside.push_back(character);
        utf8.remove_prefix(character.size());
    }
    return outside;
}

std::string Utf8ReplyToGbk(std::string_view utf8Bytes) {
    return Utf8ToGbk(utf8Bytes.substr(0, utf8Bytes.find('\0')));
}

}  // namespace core
