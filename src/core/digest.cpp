/*
 * Hexadecimal digests over the platform's digest call; the text forms turn UTF-8 into GBK first
 * and share the raw-byte MD5.
 */
#include "core/digest.h"

#include "core/gbk.h"
#include "core/hex.h"
#include "platform/digest.h"

namespace core {

std::string Md5HexOfBytes(std::string_view bytes) {
    return HexText(platform::Digest(platform::DigestKind::Md5, bytes));
}

std::string Sha256HexOfBytes(std::string_view bytes) {
    return HexText(platform::Digest(platform::DigestKind::Sha256, bytes));
}

std::string Md5Hex(std::string_view utf8Text) {
    return Md5HexOfBytes(Utf8ToGbk(utf8Text));
}

std::string ShortMd5(std::string_view utf8Text) {
    const std::string full = Md5Hex(utf8Text);
    // The middle half of the 32 digits, leaving eight out at either end.
    return full.size() < 24 ? std::string() : full.substr(8, 16);
}

}  // namespace core
