/*
 * Serves scripted HTTP replies over loopback sockets and keeps a copy of each whole request. One
 * thread accepts connections and starts a serving thread for each; that thread repeats a cycle of
 * reading a request, recording it, asking the handler and sending the reply until either side ends
 * the connection. The parsing and reply functions work on plain strings and a read callback, so
 * they need no socket of their own. The request record and the connection list are shared between
 * threads under one mutex. Shutdown runs in a fixed order: wake and join the accepting thread, end
 * the streams, then join the serving threads.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

namespace test_support {
namespace {

// Folds only ASCII letters, whatever the locale; other bytes pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
    // The size check comes first because std::equal walks the length of `a` and would read past a
    // shorter `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Name and value of a header line; nullopt without a colon.
std::optional<std::pair<std::string_view, std::string_view>> SplitHeader(std::string_view line) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return std::pair{line.substr(0, colon), TrimBlanks(line.substr(colon + 1))};
}

bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a connection
        // closed by the client an error here instead of a SIGPIPE that would end the test process.
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads more bytes into `buffer`; false at the end of the stream.
bool ReadMore(int fd, std::string& buffer) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
}

}  // namespace

platform::UniqueFd ListenOnLoopback(int& port) {
    platform::UniqueFd fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) throw std::runtime_error("socket");
    const int yes = 1;
    setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    if (bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind");
    if (listen(fd.get(), 64) != 0) throw std::runtime_error("listen");
    socklen_t length = sizeof address;
    getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

std::optional<platform::UniqueFd> AcceptNext(const platform::UniqueFd& listener,
                                             const platform::UniqueFd& wake) {
    for (;;) {
        pollfd watched[2] = {{listener.get(), POLLIN, 0}, {wake.get(), POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // Checked before the listener, so a waiting client can't delay the shutdown. The wake byte
        // is never read, so the pipe stays readable.
        if (watched[1].revents != 0) return std::nullopt;
        platform::UniqueFd client(accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
        // A failed accept, such as for a client that has already gone, leads back to poll.
        if (client.get() >= 0) return client;
    }
}

std::optional<RecordedRequest> ReadRequest(std::string& buffer,
                                           const std::function<bool(std::string&)>& readMore) {
    std::size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore(buffer)) return std::nullopt;
    }
    RecordedRequest request;
    std::string_view head(buffer.data(), headEnd);
    const auto firstEnd = head.find("\r\n");
    request.requestLine = std::string(head.substr(0, firstEnd));
    if (firstEnd != std::string_view::npos) {
        std::string_view rest = head.substr(firstEnd + 2);
        // The last header line has no CR LF of its own, so `end` falls back to the size. For "A:
        // 1\r\nB: 2" (10 characters) the lines are 0-4 and 6-10, then `start` becomes 12 and the
        // loop ends.
        for (std::size_t start = 0; start <= rest.size();) {
            const auto end = std::min(rest.find("\r\n", start), rest.size());
            request.headerLines.emplace_back(rest.substr(start, end - start));
            start = end + 2;
        }
    }
    const std::size_t bodyLength = std::stoul(request.Header("Content-Length").value_or("0"));
    // `head` and `rest` point into `buffer` and are invalid from here on; the request already
    // holds copies. Bytes beyond the body stay in `buffer` for the next call.
    buffer.erase(0, headEnd + 4);
    while (buffer.size() < bodyLength) {
        if (!readMore(buffer)) return std::nullopt;
    }
    request.body = buffer.substr(0, bodyLength);
    buffer.erase(0, bodyLength);
    return request;
}

std::string ReplyHead(const ScriptedReply& reply) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const std::string& line : reply.headerLines) head += line + "\r\n";
    // For a HEAD request this still gives the size of the body that Serve leaves out.
    if (reply.lengthKnown) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (reply.close || !reply.lengthKnown) head += "Connection: close\r\n";
    return head + "\r\n";
}

bool EndsConnection(const RecordedRequest& request, const ScriptedReply& reply) {
    const auto connectionHeader = request.Header("Connection");
    return reply.close || !reply.lengthKnown ||
           (connectionHeader && SameNameNoCase(*connectionHeader, "close"));
}

std::string RecordedRequest::Method() const {
    return requestLine.substr(0, requestLine.find(' '));
}

std::string RecordedRequest::Target() const {
    const auto start = requestLine.find(' ') + 1;
    // With "GET /a HTTP/1.1", `start` is 4 and the last space is at 6, giving "/a".
    return requestLine.substr(start, requestLine.rfind(' ') - start);
}

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const std::string& line : headerLines) {
        if (auto header = SplitHeader(line); header && SameNameNoCase(header->first, name)) {
            return std::string(header->second);
        }
    }
    return std::nullopt;
}

// Counts repeated lines, of which Header shows only the first.
int RecordedRequest::HeaderCount(std::string_view name) const {
    return static_cast<int>(
        std::count_if(headerLines.begin(), headerLines.end(), [&](const std::string& line) {
            auto header = SplitHeader(line);
            return header && SameNameNoCase(header->first, name);
        }));
}

// `port_` must stay declared before `listener_`: members are initialised in that order, and its
// default 0 would otherwise overwrite the port stored here.
HttpServer::HttpServer(Handler handler) : handler_(std::move(handler)), listener_(ListenOnLoopback(port_)) {
    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    wakeRead_ = platform::UniqueFd(wake[0]);
    wakeWrite_ = platform::UniqueFd(wake[1]);
    // Started last, since the loop uses the listener and the wake pipe at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpServer::~HttpServer() {
    (void)!write(wakeWrite_.get(), "x", 1);
    acceptThread_.join();
    // No connection is added any more; ending their streams ends the serving threads.
    {
        std::lock_guard lock(mutex_);
        for (Connection& connection : connections_) shutdown(connection.fd.get(), SHUT_RDWR);
    }
    // Joined without the mutex: a serving thread may still need it to record a request, and
    // holding it here would deadlock.
    for (Connection& connection : connections_) connection.thread.join();
}

std::string HttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> HttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

RecordedRequest HttpServer::LastRequest() const {
    std::lock_guard lock(mutex_);
    return requests_.empty() ? RecordedRequest{} : requests_.back();
}

// Counts the connections accepted since the start, ended ones included, as entries are never
// removed.
int HttpServer::Connections() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(connections_.size());
}

void HttpServer::AcceptLoop() {
    while (std::optional<platform::UniqueFd> client = AcceptNext(listener_, wakeRead_)) {
        // Head and body go out as separate writes; without this each reply waits for a delayed ACK.
        const int yes = 1;
        setsockopt(client->get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::lock_guard lock(mutex_);
        Connection& connection = connections_.emplace_back();
        // Read before the move hands the descriptor over; the thread gets the plain number and
        // never touches the list entry.
        const int fd = client->get();
        connection.fd = std::move(*client);
        connection.thread = std::thread([this, fd] { Serve(fd); });
    }
}

void HttpServer::Serve(int fd) {
    std::string buffer;
    while (auto request = ReadRequest(buffer, [fd](std::string& into) { return ReadMore(fd, into); })) {
        {
            std::lock_guard lock(mutex_);
            // Recorded before the handler runs, so a client that has its reply finds the request
            // in Requests().
            requests_.push_back(*request);
        }
        // Called without the mutex, so the handler may query the server, but calls from several
        // connections can overlap.
        const ScriptedReply reply = handler_(*request);
        const bool head = request->Method() == "HEAD";
        if (!SendAll(fd, ReplyHead(reply)) || (!head && !SendAll(fd, reply.body))) break;
        if (EndsConnection(*request, reply)) break;
    }
    shutdown(fd, SHUT_RDWR);  // the descriptor itself closes with the server
}

int UnusedPort() {
    int port = 0;
    { platform::UniqueFd probe = ListenOnLoopback(port); }
    return port;
}

}  // namespace test_support
