#pragma once
// Owning wrappers of libcurl's handles.
#include <curl/curl.h>

#include <memory>
#include <string_view>

namespace core::http::detail {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct ShareDeleter {
    void operator()(CURLSH* share) const { curl_share_cleanup(share); }
};
using ShareHandle = std::unique_ptr<CURLSH, ShareDeleter>;

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A header list for CURLOPT_HTTPHEADER.
class HeaderList {
  public:
    // False when libcurl is out of memory.
    bool Append(std::string_view line);
    curl_slist* get() const { return list_.get(); }

  private:
    std::unique_ptr<curl_slist, SlistDeleter> list_;
};

}  // namespace core::http::detail
