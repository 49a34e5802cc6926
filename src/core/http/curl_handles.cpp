/*
 * Adds one copied line to the owned libcurl list, which stays intact when that fails.
 */
#include "core/http/curl_handles.h"

#include <string>

namespace core::http::detail {

bool HeaderList::Append(std::string_view line) {
    curl_slist* longer = Curl()->slist_append(list_.get(), std::string(line).c_str());
    if (longer == nullptr) return false;
    (void)list_.release();  // now the head of `longer`
    // Without the release above, this would free nodes that `longer` still links to.
    list_.reset(longer);
    return true;
}

}  // namespace core::http::detail
