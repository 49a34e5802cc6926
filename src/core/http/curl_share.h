#pragma once
// The process-wide libcurl state: global initialisation and the share handles that every request
// of every thread attaches to.
#include <curl/curl.h>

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

// The shares of the process. libcurl is initialised before the first of them is made.
// Normal requests use the share with the cookie store; requests that bring their own cookies use
// the other, so the store neither sends to them nor learns from them.
const Share& CookieShare();
const Share& PlainShare();

}  // namespace core::http::detail
