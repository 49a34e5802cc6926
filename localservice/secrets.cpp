#include "localservice/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "core/ascii_text.h"

namespace localservice {

namespace {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md.data(), &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("sha256 failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[md[i] >> 4];
        out += kHex[md[i] & 15];
    }
    return out;
}
}  // namespace

std::string RandomLetters(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no randomness");
    std::string out;
    // 256 = 9 * 26 + 22: bytes from 234 on would favour the first letters, so they are drawn again.
    for (unsigned char b : bytes) {
        while (b >= 234) {
            if (RAND_bytes(&b, 1) != 1) throw std::runtime_error("no randomness");
        }
        out += static_cast<char>('A' + b % 26);
    }
    return out;
}

PasswordHash HashDigest(std::string_view digest) {
    PasswordHash stored;
    stored.salt = RandomLetters(16);
    stored.hash = Sha256Hex(stored.salt + core::AsciiLower(digest));
    return stored;
}

bool DigestMatches(std::string_view digest, const PasswordHash& stored) {
    const std::string hash = Sha256Hex(stored.salt + core::AsciiLower(digest));
    return hash.size() == stored.hash.size() &&
           CRYPTO_memcmp(hash.data(), stored.hash.data(), hash.size()) == 0;
}

}  // namespace localservice
