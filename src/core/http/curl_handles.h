#pragma once
// Owning wrappers of libcurl's handles. A handle exists only once libcurl is loaded (Curl()).
#include <memory>
#include <string_view>

#include "core/http/curl_library.h"

namespace core::http::detail {

struct EasyDeleter {
    void operator()(CURL* handle) const { Curl()->easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct ShareDeleter {
    void operator()(CURLSH* share) const { Curl()->share_cleanup(share); }
};
using ShareHandle = std::unique_ptr<CURLSH, ShareDeleter>;

struct SlistDeleter {
    void operator()(curl_slist* list) const { Curl()->slist_free_all(list); }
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
