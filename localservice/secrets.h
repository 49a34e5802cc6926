#pragma once
// Random tokens and stored password hashes. The client sends the MD5 digest of the password;
// the database keeps only a salted SHA-256 of that digest.
#include <string>
#include <string_view>

namespace localservice {

// `count` random uppercase letters from the system's random source.
std::string RandomLetters(std::size_t count);

struct PasswordHash {
    std::string salt;
    std::string hash;
};
// `digest` is the 32-digit MD5 text that login requests carry.
PasswordHash HashDigest(std::string_view digest);
bool DigestMatches(std::string_view digest, const PasswordHash& stored);

}  // namespace localservice
