#pragma once
// Fault switches for reliability tests: per endpoint path or "*" for every path.
#include <httplib.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace localservice {

enum class FaultKind { None, Delay, Drop, Truncate, ServerError, BadGbk, Oversize, Trickle, Reply };

struct Fault {
    FaultKind kind = FaultKind::None;
    int milliseconds = 0;  // Delay: the wait; Trickle: the pause between two bytes
    int page = 0;          // 0: every request of the path; N: only those asking for page N
    std::string reply;     // Reply: the text answered in place of the page's own (a hostile service)
};

// The client's cap on a reply; the oversized fault sends more than this.
inline constexpr std::size_t kClientReplyCap = 32u * 1024 * 1024;

// "delay[:MS]", "drop", "truncate", "http500", "badgbk", "oversize", "trickle[:MS]", "reply:TEXT",
// "none".
std::optional<Fault> ParseFault(std::string_view kind, std::string_view arg);
// "PATH=KIND[:ARG]", as given on the command line.
std::optional<std::pair<std::string, Fault>> ParseFaultSwitch(std::string_view text);

// A request path as a fault key: no leading "/", no query.
std::string FaultKey(std::string_view path);

class Faults {
  public:
    void Set(const std::string& path, Fault fault);  // kind None removes it
    void Clear();
    // The fault for a path: its own, else the one for "*".
    std::optional<Fault> For(std::string_view path) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Fault, std::less<>> byPath_;
};

// Before the page runs: waits for a delay; closes the connection for a drop (true: do not answer).
bool ApplyBeforeReply(const Fault& fault, const httplib::Request& request);
// After the page ran: bends the finished reply body (GBK bytes) as the fault asks.
void ApplyToReply(const Fault& fault, std::string body, const std::string& contentType,
                  httplib::Response& response);

}  // namespace localservice
