#pragma once
// What the client sent: for each page, how many requests reached it and the body of the last one,
// as it arrived (still form-encoded). Read by tests through the loopback admin page, to check
// the exact bodies and that one press sends one request.
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace localservice {

class RequestLog {
  public:
    struct Entry {
        int count = 0;
        std::string lastBody;
    };

    void Record(std::string_view path, std::string_view body);
    Entry For(std::string_view path) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> byPath_;
};

}  // namespace localservice
