#include "core/digest.h"

#include <openssl/evp.h>

#include "core/gbk.h"
#include "core/hex.h"

namespace core {
namespace {

// The digest in lowercase hexadecimal; empty when the digest cannot be made.
std::string DigestHex(std::string_view bytes, const EVP_MD* kind) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr) != 1) return {};
    return HexText(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace

std::string Md5HexOfBytes(std::string_view bytes) {
    return DigestHex(bytes, EVP_md5());
}

std::string Sha256HexOfBytes(std::string_view bytes) {
    return DigestHex(bytes, EVP_sha256());
}

std::string Md5Hex(std::string_view utf8Text) {
    return Md5HexOfBytes(Utf8ToGbk(utf8Text));
}

std::string ShortMd5(std::string_view utf8Text) {
    const std::string full = Md5Hex(utf8Text);
    return full.size() < 24 ? std::string() : full.substr(8, 16);
}

}  // namespace core
