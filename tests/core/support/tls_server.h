#pragma once
// An HTTPS server on 127.0.0.1 for tests, with a certificate made at start and signed by itself:
// for 127.0.0.1, valid now, trusted by nobody. Connections are served one after another on one
// thread, one exchange each; requests are recorded and answered as HttpServer does.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/http_server.h"

namespace test_support {

class TlsServer {
  public:
    explicit TlsServer(HttpServer::Handler handler);
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path = "/") const;
    // The certificate in PEM form: a trust store holding it makes the server trusted.
    const std::string& CertificatePem() const { return certificatePem_; }

    int Handshakes() const;  // completed TLS handshakes
    std::vector<RecordedRequest> Requests() const;

  private:
    struct Tls;
    void AcceptLoop();
    void Serve(int fd);

    HttpServer::Handler handler_;
    std::unique_ptr<Tls> tls_;
    std::string certificatePem_;
    int port_ = 0;
    platform::UniqueFd listener_;
    platform::UniqueFd wakeRead_, wakeWrite_;
    mutable std::mutex mutex_;
    int handshakes_ = 0;
    std::vector<RecordedRequest> requests_;
    std::thread acceptThread_;
};

}  // namespace test_support
