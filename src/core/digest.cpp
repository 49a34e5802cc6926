#include "core/digest.h"

#include <openssl/evp.h>

#include "core/gbk.h"
#include "core/hex.h"
#include "platform/shared_library.h"

namespace core {
namespace {

// libcrypto, opened with the first digest (the login's, at the earliest) rather than linked: the
// login window does not need it to appear.
struct CryptoLibrary {
    decltype(&EVP_Digest) digest;
    decltype(&EVP_md5) md5;
    decltype(&EVP_sha256) sha256;
};

// The interface version of the OpenSSL 3 library the headers describe.
constexpr int kCryptoVersion = 3;

const CryptoLibrary* Crypto() {
    return platform::LoadOnce<CryptoLibrary>([](CryptoLibrary& crypto) {
        using platform::FindFunction;
        void* library = platform::OpenSharedLibrary("crypto", kCryptoVersion);
        return library != nullptr && FindFunction(library, "EVP_Digest", crypto.digest) &&
               FindFunction(library, "EVP_md5", crypto.md5) &&
               FindFunction(library, "EVP_sha256", crypto.sha256);
    });
}

enum class Kind { Md5, Sha256 };

// The digest in lowercase hexadecimal; empty when the digest cannot be made.
std::string DigestHex(std::string_view bytes, Kind kind) {
    const CryptoLibrary* crypto = Crypto();
    if (crypto == nullptr) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const EVP_MD* type = kind == Kind::Md5 ? crypto->md5() : crypto->sha256();
    if (crypto->digest(bytes.data(), bytes.size(), digest, &length, type, nullptr) != 1) return {};
    return HexText(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace

std::string Md5HexOfBytes(std::string_view bytes) {
    return DigestHex(bytes, Kind::Md5);
}

std::string Sha256HexOfBytes(std::string_view bytes) {
    return DigestHex(bytes, Kind::Sha256);
}

std::string Md5Hex(std::string_view utf8Text) {
    return Md5HexOfBytes(Utf8ToGbk(utf8Text));
}

std::string ShortMd5(std::string_view utf8Text) {
    const std::string full = Md5Hex(utf8Text);
    return full.size() < 24 ? std::string() : full.substr(8, 16);
}

}  // namespace core
