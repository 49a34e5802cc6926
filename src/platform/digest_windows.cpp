#include <windows.h>
// After windows.h, which defines the types bcrypt.h uses.
#include <bcrypt.h>

#include <algorithm>

#include "platform/digest.h"

namespace platform {
namespace {

// CNG's provider of an algorithm, opened once for the run and shared by every thread (a provider
// handle may be used by several threads at once); nullptr where the system has none.
BCRYPT_ALG_HANDLE Provider(LPCWSTR algorithm) {
    BCRYPT_ALG_HANDLE provider = nullptr;
    return BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&provider, algorithm, nullptr, 0)) ? provider : nullptr;
}

}  // namespace

std::string Digest(DigestKind kind, std::string_view bytes) {
    static const BCRYPT_ALG_HANDLE md5 = Provider(BCRYPT_MD5_ALGORITHM);
    static const BCRYPT_ALG_HANDLE sha256 = Provider(BCRYPT_SHA256_ALGORITHM);
    const BCRYPT_ALG_HANDLE provider = kind == DigestKind::Md5 ? md5 : sha256;
    if (provider == nullptr) return {};
    // A hash object of its own per call (BCryptHash, the one-call form, needs Windows 10), fed in
    // pieces of a 32-bit length.
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!BCRYPT_SUCCESS(BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0))) return {};
    bool ok = true;
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    for (std::size_t done = 0; ok && done < bytes.size(); done += kPiece) {
        const std::size_t piece = std::min(kPiece, bytes.size() - done);
        ok = BCRYPT_SUCCESS(BCryptHashData(hash,
                                           reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + done)),
                                           static_cast<ULONG>(piece), 0));
    }
    std::string digest(kind == DigestKind::Md5 ? 16 : 32, '\0');
    ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, reinterpret_cast<PUCHAR>(digest.data()),
                                               static_cast<ULONG>(digest.size()), 0));
    BCryptDestroyHash(hash);
    return ok ? digest : std::string();
}

}  // namespace platform
