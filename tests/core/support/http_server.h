#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks. It records every request as it
// arrived and answers with what the test's handler returns. Keep-alive connections are served on
// their own threads, so requests from several client threads may overlap.
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/unique_fd.h"

namespace test_support {

struct RecordedRequest {
    std::string requestLine;               // "GET /path HTTP/1.1"
    std::vector<std::string> headerLines;  // in the order sent, without CR LF
    std::string body;

    std::string Method() const;
    std::string Target() const;
    // The value of the first line of that name (ignoring case), trimmed; nullopt when absent.
    std::optional<std::string> Header(std::string_view name) const;
    int HeaderCount(std::string_view name) const;
};

struct ScriptedReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::string> headerLines{};  // "Name: value", sent in this order
    std::string body{};
    bool lengthKnown = true;  // false: no Content-Length; the body ends when the connection closes
    bool close = false;       // "Connection: close" and the connection ends after this reply
};

// The request at the front of `buffer` once it is there whole, removed from it; `readMore` appends
// bytes to its argument and returns false at the end of the stream (then nullopt).
std::optional<RecordedRequest> ReadRequest(std::string& buffer,
                                           const std::function<bool(std::string&)>& readMore);
// The status line and header lines of a reply, with the blank line that ends them.
std::string ReplyHead(const ScriptedReply& reply);
// Whether the connection ends after this exchange.
bool EndsConnection(const RecordedRequest& request, const ScriptedReply& reply);

// A listening socket on 127.0.0.1 at a free port, which is stored in `port`.
platform::UniqueFd ListenOnLoopback(int& port);
// The next connection on `listener`; nullopt once `wake` is readable (the server ends).
std::optional<platform::UniqueFd> AcceptNext(const platform::UniqueFd& listener,
                                             const platform::UniqueFd& wake);

class HttpServer {
  public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    explicit HttpServer(Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path = "/") const;

    std::vector<RecordedRequest> Requests() const;
    RecordedRequest LastRequest() const;  // an empty record when none arrived
    int Connections() const;

  private:
    struct Connection {
        platform::UniqueFd fd;
        std::thread thread;
    };
    void AcceptLoop();
    void Serve(int fd);

    Handler handler_;
    int port_ = 0;  // set while listener_ is made
    platform::UniqueFd listener_;
    platform::UniqueFd wakeRead_, wakeWrite_;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::list<Connection> connections_;
    std::thread acceptThread_;
};

// A port on 127.0.0.1 where nothing listens.
int UnusedPort();

}  // namespace test_support
