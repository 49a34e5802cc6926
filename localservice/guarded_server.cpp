#include "localservice/guarded_server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/unique_fd.h"

namespace localservice {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waits are cut into slices this long, so a stopping server is noticed soon.
constexpr milliseconds kSlice{100};
constexpr int kListenQueue = 256;
// A chunked body travels with its chunk sizes: the bytes read may exceed the body by this much.
constexpr std::size_t kFramingSlack = 64 * 1024;

void AddressOf(int (*name)(int, sockaddr*, socklen_t*), int sock, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    if (name(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(), service.data(),
                    service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

// One connection's bytes, with the limits of the request being read.
class GuardedStream : public httplib::Stream {
  public:
    GuardedStream(int sock, const ConnectionLimits& limits, const std::atomic<socket_t>& listener,
                  milliseconds readTimeout, milliseconds writeTimeout)
        : sock_(sock),
          limits_(limits),
          listener_(listener),
          readTimeout_(readTimeout),
          writeTimeout_(writeTimeout) {}

    // Waits up to `idle` for the next request to begin; false when none comes or the server stops.
    bool WaitForRequest(milliseconds idle) { return used_ < filled_ || Wait(POLLIN, Clock::now() + idle); }

    // A new request: its head has the head's time from now.
    void BeginRequest() {
        inHead_ = true;
        headBytes_ = bodyBytes_ = 0;
        tail_ = 0;
        cutOff_ = refused_ = false;
        deadline_ = Clock::now() + limits_.headTime;
    }
    // The body announced is over the limit: not a byte of it is read.
    void RefuseBody() { refused_ = true; }
    bool CutOff() const { return cutOff_; }
    // Bytes of the request may be left unread: the connection cannot carry another request.
    bool Spoiled() const { return cutOff_ || refused_ || timedOut_; }

    // After the answer to a request whose body was not read: stop sending, and read what the client
    // is still sending for a moment, so it sees the answer instead of a reset connection.
    void Linger() {
        ::shutdown(sock_, SHUT_WR);
        const auto until = Clock::now() + milliseconds(1000);
        std::array<char, 16 * 1024> sink{};
        while (Wait(POLLIN, until) && ::recv(sock_, sink.data(), sink.size(), 0) > 0) {
        }
    }

    bool is_readable() const override { return used_ < filled_ || Wait(POLLIN, Clock::now() + readTimeout_); }
    bool is_writable() const override { return Wait(POLLOUT, Clock::now() + writeTimeout_); }

    ssize_t read(char* ptr, std::size_t size) override {
        if (size == 0) return 0;
        if (!inHead_ && refused_) return -1;
        if (used_ == filled_ && !Fill()) return -1;
        std::size_t n = std::min(size, filled_ - used_);
        if (inHead_) {
            // The head ends at its blank line: the bytes after it are the body's, handed out by the
            // next read and counted against the body's limits.
            for (std::size_t i = 0; i < n; ++i) {
                tail_ = tail_ << 8 | static_cast<unsigned char>(buffer_[used_ + i]);
                if (++headBytes_ > limits_.headBytes) return Fail(false);
                if (tail_ == 0x0D0A0D0A) {
                    inHead_ = false;
                    bodyStart_ = Clock::now();
                    n = i + 1;
                    break;
                }
            }
        } else {
            const std::size_t wireLimit = limits_.bodyBytes + kFramingSlack;
            if (bodyBytes_ >= wireLimit) return Fail(true);
            n = std::min(n, wireLimit - bodyBytes_);
            bodyBytes_ += n;
        }
        std::memcpy(ptr, buffer_.data() + used_, n);
        used_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        if (!is_writable()) return -1;
        for (;;) {
            const ssize_t sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR) continue;
            return sent;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        AddressOf(getpeername, sock_, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        AddressOf(getsockname, sock_, ip, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    // The time the bytes being read must come by: the head's end, or the body's pace.
    Clock::time_point ReadDeadline() const {
        const auto now = Clock::now();
        if (inHead_) return std::min(deadline_, now + readTimeout_);
        const auto paced = bodyStart_ + limits_.bodyGrace +
                           milliseconds(static_cast<long long>(bodyBytes_ * 1000 /
                                                               std::max<std::size_t>(limits_.bodyRate, 1)));
        return std::min(paced, now + readTimeout_);
    }

    bool Fill() {
        used_ = filled_ = 0;
        if (!Wait(POLLIN, ReadDeadline())) {
            timedOut_ = true;
            return false;
        }
        for (;;) {
            const ssize_t got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            filled_ = static_cast<std::size_t>(got);
            return true;
        }
    }

    ssize_t Fail(bool bodyTooLarge) {
        cutOff_ = bodyTooLarge;
        timedOut_ = timedOut_ || !bodyTooLarge;
        return -1;
    }

    // Polls in slices until `until`; false at the time limit, on an error, or once the server stops.
    bool Wait(short events, Clock::time_point until) const {
        for (;;) {
            if (listener_ == INVALID_SOCKET) return false;
            const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            pollfd watched{sock_, events, 0};
            const int ready = ::poll(&watched, 1, static_cast<int>(std::min(left, kSlice).count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return false;
            if (ready > 0) return (watched.revents & (events | POLLHUP | POLLERR)) != 0;
        }
    }

    const int sock_;
    const ConnectionLimits& limits_;
    const std::atomic<socket_t>& listener_;
    const milliseconds readTimeout_, writeTimeout_;
    std::array<char, 4096> buffer_{};
    std::size_t used_ = 0, filled_ = 0;
    bool inHead_ = true;
    std::uint32_t tail_ = 0;  // the last four bytes of the head, for its blank line
    std::size_t headBytes_ = 0, bodyBytes_ = 0;
    Clock::time_point deadline_{}, bodyStart_{};
    bool cutOff_ = false, refused_ = false, timedOut_ = false;
};

thread_local const GuardedStream* current = nullptr;

// Set while a thread serves a connection.
struct CurrentStream {
    explicit CurrentStream(const GuardedStream& stream) { current = &stream; }
    ~CurrentStream() { current = nullptr; }
};

// httplib refuses a url-encoded body over 8 KiB after reading it, with an empty 413: the service
// checks form sizes itself, so that type is renamed before the body is read (nothing reads the name
// but the router, which treats every non-multipart POST as a form).
constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
constexpr const char* kDeferredFormType = "application/x-lnldl-form";

void Prepare(httplib::Request& request, GuardedStream& stream, std::size_t bodyLimit) {
    // Several ranges of one reply would send it as many times: the whole reply is sent once instead.
    if (request.ranges.size() > 1) request.ranges.clear();
    if (request.get_header_value("Content-Type").rfind(kFormType, 0) == 0) {
        request.headers.erase("Content-Type");
        request.headers.emplace("Content-Type", kDeferredFormType);
    }
    if (request.has_header("Content-Length")) {
        const std::string length = request.get_header_value("Content-Length");
        const bool digits = !length.empty() && length.size() <= 18 &&
                            length.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoull(length) > bodyLimit) stream.RefuseBody();
    }
}

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
    new_task_queue = [workers = limits_.workers] { return new httplib::ThreadPool(workers); };
    set_payload_max_length(limits_.bodyBytes);
}

bool GuardedServer::BindToPort(const std::string& host, int port) {
    if (!bind_to_port(host, port)) return false;
    LengthenListenQueue();
    return true;
}

int GuardedServer::BindToAnyPort(const std::string& host) {
    const int port = bind_to_any_port(host);
    if (port > 0) LengthenListenQueue();
    return port;
}

void GuardedServer::LengthenListenQueue() {
    // listen() again on a listening socket only changes the length of its queue.
    ::listen(svr_sock_, kListenQueue);
}

bool GuardedServer::RequestCutOff() {
    return current != nullptr && current->CutOff();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    const platform::UniqueFd owned(sock);  // closed last, after the stream over it
    using std::chrono::microseconds;
    using std::chrono::seconds;
    const auto readTimeout = std::chrono::duration_cast<milliseconds>(seconds(read_timeout_sec_) +
                                                                      microseconds(read_timeout_usec_));
    const auto writeTimeout = std::chrono::duration_cast<milliseconds>(seconds(write_timeout_sec_) +
                                                                       microseconds(write_timeout_usec_));
    GuardedStream stream(sock, limits_, svr_sock_, readTimeout, writeTimeout);
    const CurrentStream serving(stream);
    bool ok = false;
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        if (!stream.WaitForRequest(
                std::chrono::duration_cast<milliseconds>(seconds(keep_alive_timeout_sec_))))
            break;
        stream.BeginRequest();
        bool closed = false;
        ok = process_request(stream, left == 1, closed,
                             [&](httplib::Request& request) { Prepare(request, stream, limits_.bodyBytes); });
        if (stream.Spoiled()) {
            stream.Linger();
            break;
        }
        if (!ok || closed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    return ok;
}

}  // namespace localservice
