#include "core/http/curl_library.h"

#include "platform/shared_library.h"

namespace core::http::detail {
namespace {

// The library the headers describe: its interface version has been 4 since libcurl 7.16.
constexpr int kInterfaceVersion = 4;

}  // namespace

const CurlLibrary* Curl() {
    return platform::LoadOnce<CurlLibrary>([](CurlLibrary& curl) {
        using platform::FindFunction;
        void* library = platform::OpenSharedLibrary("curl", kInterfaceVersion);
        return library != nullptr && FindFunction(library, "curl_global_init", curl.global_init) &&
               FindFunction(library, "curl_easy_init", curl.easy_init) &&
               FindFunction(library, "curl_easy_cleanup", curl.easy_cleanup) &&
               FindFunction(library, "curl_easy_setopt", curl.easy_setopt) &&
               FindFunction(library, "curl_easy_perform", curl.easy_perform) &&
               FindFunction(library, "curl_easy_getinfo", curl.easy_getinfo) &&
               FindFunction(library, "curl_easy_strerror", curl.easy_strerror) &&
               FindFunction(library, "curl_share_init", curl.share_init) &&
               FindFunction(library, "curl_share_setopt", curl.share_setopt) &&
               FindFunction(library, "curl_share_cleanup", curl.share_cleanup) &&
               FindFunction(library, "curl_slist_append", curl.slist_append) &&
               FindFunction(library, "curl_slist_free_all", curl.slist_free_all);
    });
}

}  // namespace core::http::detail
