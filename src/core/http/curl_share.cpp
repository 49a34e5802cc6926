#include "core/http/curl_share.h"

#include <stdexcept>
#include <thread>

#include "core/http/request.h"

namespace core::http::detail {
namespace {

// libcurl's global state, set up once, before any handle exists. The first request of the run
// makes it, from whichever thread sends it: this libcurl's global initialisation is thread-safe
// (it reports CURL_VERSION_THREADSAFE), and C++ makes the one Globals object once.
struct Globals {
    struct Init {
        Init() {
            if (Curl()->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
                throw std::runtime_error("curl_global_init");
        }
    } init;
    Share cookies{true};
    Share plain{false};
};

const Globals* MakeGlobals() {
    if (Curl() == nullptr) return nullptr;
    try {
        return new Globals;
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

const Globals* TheGlobals() {
    // Never destroyed, as the pool of easy handles is not (request.cpp): the shares (and libcurl's
    // global state) must outlive every easy handle, and a thread pool's thread may still be
    // sending after static destruction has begun.
    // Made on a thread of its own that ends at once: OpenSSL keeps state for the thread that
    // initialises it until that thread ends, and a pool thread still alive when the program ends
    // would leave it behind once OpenSSL's exit cleanup has run.
    static const Globals* const globals = [] {
        const Globals* made = nullptr;
        std::thread([&made] { made = MakeGlobals(); }).join();
        return made;
    }();
    return globals;
}

}  // namespace

Share::Share(bool cookies) : handle_(Curl()->share_init()) {
    CURLSH* share = handle_.get();
    if (share == nullptr) throw std::runtime_error("curl_share_init");
    const CurlLibrary& curl = *Curl();
    curl.share_setopt(share, CURLSHOPT_LOCKFUNC, &Share::Lock);
    curl.share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Share::Unlock);
    curl.share_setopt(share, CURLSHOPT_USERDATA, this);
    curl.share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl.share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl.share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    if (cookies) curl.share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

void Share::Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<Share*>(self)->locks_.at(data).lock();
}

void Share::Unlock(CURL*, curl_lock_data data, void* self) {
    static_cast<Share*>(self)->locks_.at(data).unlock();
}

const Share* CookieShare() {
    const Globals* globals = TheGlobals();
    return globals ? &globals->cookies : nullptr;
}
const Share* PlainShare() {
    const Globals* globals = TheGlobals();
    return globals ? &globals->plain : nullptr;
}

}  // namespace core::http::detail

namespace core::http {

void ClearCookieStore() {
    const detail::Share* store = detail::CookieShare();
    if (store == nullptr) return;
    detail::EasyHandle handle(detail::Curl()->easy_init());
    if (!handle) return;
    detail::Curl()->easy_setopt(handle.get(), CURLOPT_SHARE, store->get());
    detail::Curl()->easy_setopt(handle.get(), CURLOPT_COOKIELIST, "ALL");
}

}  // namespace core::http
