#pragma once
// libcurl, loaded when the first request needs it instead of when the program starts. With the
// libraries it brings (TLS, Kerberos, LDAP, SSH, HTTP/2, IDN, ...) it costs the start-up more than
// the login window itself, which sends nothing until the agent asks it to.
#include <curl/curl.h>

namespace core::http::detail {

// The functions of libcurl the client calls.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* handle);
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* handle);
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    CURLSH* (*share_init)();
    CURLSHcode (*share_setopt)(CURLSH* share, CURLSHoption option, ...);
    CURLSHcode (*share_cleanup)(CURLSH* share);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

// libcurl, loaded by the first call from any thread and kept for the rest of the run; null when it
// cannot be loaded. Its global state is set up by the shares (curl_share.h), not here.
const CurlLibrary* Curl();

}  // namespace core::http::detail
