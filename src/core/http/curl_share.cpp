#include "core/http/curl_share.h"

#include <stdexcept>

#include "core/http/curl_handles.h"
#include "core/http/request.h"

namespace core::http::detail {
namespace {

// libcurl's global state, set up once, before any handle exists and before a second thread can
// reach libcurl through this client.
struct Globals {
    struct Init {
        Init() {
            if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
                throw std::runtime_error("curl_global_init");
        }
    } init;
    Share cookies{true};
    Share plain{false};
};

Globals& TheGlobals() {
    // Never destroyed. A worker thread cleans up its easy handle when it ends, and a thread pool's
    // thread may end after static destruction has begun: the shares (and libcurl's global state)
    // must outlive every easy handle, or the share cleanup is refused and its memory is lost.
    static Globals& globals = *new Globals;
    return globals;
}

// Made during static initialisation, while the process has one thread.
[[maybe_unused]] const Globals& kEarly = TheGlobals();

}  // namespace

Share::Share(bool cookies) : handle_(curl_share_init()) {
    CURLSH* share = handle_.get();
    if (share == nullptr) throw std::runtime_error("curl_share_init");
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &Share::Lock);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Share::Unlock);
    curl_share_setopt(share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    if (cookies) curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

void Share::Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<Share*>(self)->locks_.at(data).lock();
}

void Share::Unlock(CURL*, curl_lock_data data, void* self) {
    static_cast<Share*>(self)->locks_.at(data).unlock();
}

const Share& CookieShare() {
    return TheGlobals().cookies;
}
const Share& PlainShare() {
    return TheGlobals().plain;
}

}  // namespace core::http::detail

namespace core::http {

void ClearCookieStore() {
    detail::EasyHandle handle(curl_easy_init());
    if (!handle) return;
    curl_easy_setopt(handle.get(), CURLOPT_SHARE, detail::CookieShare().get());
    curl_easy_setopt(handle.get(), CURLOPT_COOKIELIST, "ALL");
}

}  // namespace core::http
