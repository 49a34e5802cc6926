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
    // Every request that arrives, a page of the service or not ("*"), but the /__admin/ switches:
    // a test can tell that nothing else was asked for.
    void CountArrival(std::string_view path);  // a fault key
    long Of(std::string_view path) const;      // "*": every request counted by CountArrival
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
