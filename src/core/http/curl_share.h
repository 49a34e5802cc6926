#pragma once
// The process-wide libcurl state: global initialisation and the share handles that every request
// of every thread attaches to.
#include <array>
#include <mutex>

#include "core/http/curl_handles.h"

namespace core::http::detail {

// A share handle with one mutex per kind of shared data.
class Share {
  public:
    // cookies: share the cookie store too (DNS, TLS sessions and connections always).
    explicit Share(bool cookies);
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    CURLSH* get() const { return handle_.get(); }

  private:
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self);
    static void Unlock(CURL*, curl_lock_data data, void* self);

    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;  // outlive handle_, which is cleaned up first
    ShareHandle handle_;
};

// The shares of the process, made on the first call from any thread, right after libcurl is loaded
// and initialised; null when libcurl cannot be loaded or initialised.
// Normal requests use the share with the cookie store; requests that bring their own cookies use
// the other, so the store neither sends to them nor learns from them.
const Share* CookieShare();
const Share* PlainShare();

}  // namespace core::http::detail
