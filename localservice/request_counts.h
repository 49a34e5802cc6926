#pragma once
// How often each page was asked for, so a window test can tell that repeated clicks cost one request.
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace localservice {

class RequestCounts {
  public:
    void Count(std::string_view path);  // a fault key: no leading "/", no query
    long Of(std::string_view path) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, long, std::less<>> counts_;
};

}  // namespace localservice
