/*
 * Makes random letters with OpenSSL, and creates and checks salted password hashes. HashDigest and
 * DigestMatches both hash the salt followed by the lowercased digest, so the two must change
 * together, or hashes already stored stop matching.
 */
#include "localservice/secrets.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "core/ascii_text.h"
#include "core/digest.h"

namespace localservice {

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
    stored.hash = core::Sha256HexOfBytes(stored.salt + core::AsciiLower(digest));
    if (stored.hash.empty()) throw std::runtime_error("sha256 failed");
    return stored;
}

bool DigestMatches(std::string_view digest, const PasswordHash& stored) {
    const std::string hash = core::Sha256HexOfBytes(stored.salt + core::AsciiLower(digest));
    // An empty result means the hash failed and must not match. The sizes are compared first
    // because CRYPTO_memcmp reads that many bytes from both sides, in a time that does not depend
    // on where they differ.
    return !hash.empty() && hash.size() == stored.hash.size() &&
           CRYPTO_memcmp(hash.data(), stored.hash.data(), hash.size()) == 0;
}

}  // namespace localservice
