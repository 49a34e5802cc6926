#pragma once
// Message digests by the system's own cryptography: libcrypto on Linux, opened with the first
// digest rather than linked (digest_openssl.cpp); CNG (bcrypt) on Windows (digest_windows.cpp).
#include <string>
#include <string_view>

namespace platform {

enum class DigestKind { Md5, Sha256 };

// The digest of `bytes` as raw bytes (16 for MD5, 32 for SHA-256); empty when the system cannot
// make it.
std::string Digest(DigestKind kind, std::string_view bytes);

}  // namespace platform
