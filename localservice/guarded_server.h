#pragma once
// The HTTP server of the service with the guards a service reachable from a network needs: the
// request head must arrive within a time limit and a size limit, a body must keep coming at a
// sane rate and stops being read at its limit, and enough workers that a few slow clients cannot
// keep the others waiting. cpp-httplib does the HTTP; this class owns each connection's loop and
// the stream under it.
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace localservice {

struct ConnectionLimits {
    std::chrono::milliseconds headTime{10000};  // from the first byte of a request to its blank line
    std::size_t headBytes = 64 * 1024;
    std::size_t bodyBytes = 10u * 1024 * 1024;  // one request's body, chunked or not
    // A body may take this long, and a second more for every bodyRate bytes.
    std::chrono::milliseconds bodyGrace{10000};
    std::size_t bodyRate = 16 * 1024;
    std::size_t workers = 64;
};

class GuardedServer : public httplib::Server {
  public:
    explicit GuardedServer(ConnectionLimits limits = {});

    const ConnectionLimits& limits() const { return limits_; }

    // As httplib's bind_to_port and bind_to_any_port, with a listen queue long enough for a burst of
    // connections (the library's own is 5: connections beyond it wait a second and more to retry).
    bool BindToPort(const std::string& host, int port);
    int BindToAnyPort(const std::string& host);

    // Whether the request this thread is answering was cut off: its body went over the limit (the
    // answer is then a 413 and the connection ends after it).
    static bool RequestCutOff();

  private:
    bool process_and_close_socket(socket_t sock) override;
    void LengthenListenQueue();

    ConnectionLimits limits_;
};

}  // namespace localservice
