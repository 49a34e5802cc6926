#pragma once
// How often each page was asked for, so a window test can tell that repeated clicks cost one request,
// and the body of the last request as it arrived (still form-encoded), so it can check what was sent.
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace localservice {

class RequestCounts {
  public:
    void Count(std::string_view path, std::string_view body = {});  // a fault key: no leading "/", no query
    long Of(std::string_view path) const;  // "*": every page but the /__admin/ switches
    std::string LastBody(std::string_view path) const;
    void Clear();

  private:
    struct Record {
        long count = 0;
        std::string lastBody;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Record, std::less<>> counts_;
};

}  // namespace localservice
