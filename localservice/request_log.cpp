/*
 * Records the count and last body of each path under one mutex. For returns a copy made under the
 * lock, so its count and body belong to the same request; an unseen path gives zero and an empty
 * body.
 */
#include "localservice/request_log.h"

namespace localservice {

void RequestLog::Record(std::string_view path, std::string_view body) {
    std::lock_guard lock(mutex_);
    auto it = byPath_.find(path);
    if (it == byPath_.end()) it = byPath_.emplace(std::string(path), Entry{}).first;
    ++it->second.count;
    it->second.lastBody = body;
}

RequestLog::Entry RequestLog::For(std::string_view path) const {
    std::lock_guard lock(mutex_);
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? Entry{} : it->second;
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    byPath_.clear();
}

}  // namespace localservice
