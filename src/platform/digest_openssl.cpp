#include <openssl/evp.h>

#include "platform/digest.h"
#include "platform/shared_library.h"

namespace platform {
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
    return LoadOnce<CryptoLibrary>([](CryptoLibrary& crypto) {
        void* library = OpenSharedLibrary("crypto", kCryptoVersion);
        return library != nullptr && FindFunction(library, "EVP_Digest", crypto.digest) &&
               FindFunction(library, "EVP_md5", crypto.md5) &&
               FindFunction(library, "EVP_sha256", crypto.sha256);
    });
}

}  // namespace

std::string Digest(DigestKind kind, std::string_view bytes) {
    const CryptoLibrary* crypto = Crypto();
    if (crypto == nullptr) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const EVP_MD* type = kind == DigestKind::Md5 ? crypto->md5() : crypto->sha256();
    if (crypto->digest(bytes.data(), bytes.size(), digest, &length, type, nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace platform
