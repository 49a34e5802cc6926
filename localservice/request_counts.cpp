#include "localservice/request_counts.h"

namespace localservice {

void RequestCounts::Count(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto found = counts_.find(path);
    if (found == counts_.end()) found = counts_.emplace(std::string(path), 0).first;
    ++found->second;
}

long RequestCounts::Of(std::string_view path) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second;
}

void RequestCounts::Clear() {
    std::lock_guard lock(mutex_);
    counts_.clear();
}

}  // namespace localservice
