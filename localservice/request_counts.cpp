#include "localservice/request_counts.h"

namespace localservice {

void RequestCounts::Count(std::string_view path, std::string_view body) {
    std::lock_guard lock(mutex_);
    auto found = counts_.find(path);
    if (found == counts_.end()) found = counts_.emplace(std::string(path), Record{}).first;
    ++found->second.count;
    found->second.lastBody = body;
}

void RequestCounts::CountArrival(std::string_view path) {
    if (path.starts_with("__admin/")) return;
    std::lock_guard lock(mutex_);
    ++counts_["*"].count;
}

long RequestCounts::Of(std::string_view path) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second.count;
}

std::string RequestCounts::LastBody(std::string_view path) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? std::string() : found->second.lastBody;
}

void RequestCounts::Clear() {
    std::lock_guard lock(mutex_);
    counts_.clear();
}

}  // namespace localservice
