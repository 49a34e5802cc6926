/*
 * Makes the service misbehave on purpose. Text switches are parsed into a Fault, Faults keeps them
 * by path under a mutex, and each fault is applied in two steps around the page: ApplyBeforeReply
 * handles delay and drop, ApplyToReply the kinds that alter the answer. When the first step
 * returns true, no reply may follow.
 */
#include "localservice/faults.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/gbk.h"
#include "localservice/wire.h"

namespace localservice {

namespace {
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    // No real port is negative, so a socket of another family can never match the request.
    return -1;
}

// The HTTP library keeps the socket to itself, so the connection of this request is found among
// the process's descriptors by its two port numbers and shut down before any byte of a reply.
void ShutDownConnection(const httplib::Request& request) {
    struct CloseDir {
        void operator()(DIR* d) const { closedir(d); }
    };
    std::unique_ptr<DIR, CloseDir> dir(opendir("/proc/self/fd"));
    if (!dir) return;
    while (const dirent* entry = readdir(dir.get())) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips entries that are not plain numbers, such as "." and "..".
        if (end == entry->d_name || *end != '\0') continue;
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        // Descriptors that are not sockets, the open directory's own among them, fail here; a
        // listening socket has no peer and fails the next call.
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (PortOf(local) == request.local_port && PortOf(peer) == request.remote_port) {
            // Shut down but not closed: the HTTP library still owns the descriptor, and closing it
            // here would let its number be reused before the library closes it again.
            shutdown(static_cast<int>(fd), SHUT_RDWR);
            return;
        }
    }
}

void SendServerErrorPage(httplib::Response& response) {
    response.status = 500;
    // The literal is UTF-8 and is converted so that the bytes agree with the charset announced
    // below.
    response.set_content(core::Utf8ToGbk("<html><head><title>500 - 内部服务器错误。</title></head><body>"
                                         "<h2>500 - 内部服务器错误。</h2>"
                                         "<h3>您查找的资源存在问题，因而无法显示。</h3></body></html>"),
                         "text/html; charset=gbk");
}
}  // namespace

// Returns nothing for an unknown kind, an unusable time, or an argument given to a kind that takes
// none, such as "drop:5".
std::optional<Fault> ParseFault(std::string_view kind, std::string_view arg) {
    static const std::map<std::string_view, FaultKind> kKinds = {
        {"none", FaultKind::None},         {"delay", FaultKind::Delay},         {"drop", FaultKind::Drop},
        {"truncate", FaultKind::Truncate}, {"http500", FaultKind::ServerError}, {"badgbk", FaultKind::BadGbk},
        {"oversize", FaultKind::Oversize}, {"trickle", FaultKind::Trickle},     {"reply", FaultKind::Reply}};
    const auto it = kKinds.find(kind);
    if (it == kKinds.end()) return std::nullopt;
    Fault fault{it->second, 0};
    if (fault.kind == FaultKind::Delay || fault.kind == FaultKind::Trickle) {
        const std::int64_t byDefault = fault.kind == FaultKind::Delay ? 3000 : 500;
        const auto ms = arg.empty() ? std::optional<std::int64_t>(byDefault) : ParseCount(arg);
        // Ten minutes is the longest wait accepted. An empty argument has already become 3000 ms
        // for a delay or 500 ms for a trickle.
        if (!ms || *ms > 600000) return std::nullopt;
        fault.milliseconds = static_cast<int>(*ms);
    } else if (fault.kind == FaultKind::Reply) {
        fault.reply = std::string(arg);  // the page runs, then its answer is this text (GBK)
    } else if (!arg.empty()) {
        return std::nullopt;
    }
    return fault;
}

std::optional<std::pair<std::string, Fault>> ParseFaultSwitch(std::string_view text) {
    // The last "=" divides path from kind, so the path may contain one itself, while the first ":"
    // ends the kind, so the argument may contain more. "/a/b.asp=delay:50" gives the key "a/b.asp"
    // and a delay of 50 ms; "=drop" has no path and is refused.
    const std::size_t eq = text.rfind('=');
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    const std::string_view kindAndArg = text.substr(eq + 1);
    const std::size_t colon = kindAndArg.find(':');
    const auto fault =
        ParseFault(kindAndArg.substr(0, colon),
                   colon == std::string_view::npos ? std::string_view() : kindAndArg.substr(colon + 1));
    if (!fault) return std::nullopt;
    return std::make_pair(FaultKey(text.substr(0, eq)), *fault);
}

std::string FaultKey(std::string_view path) {
    // The query goes first, then all leading slashes: "//a/b.asp?x=1" becomes "a/b.asp". Without a
    // "?" find returns npos and the whole path is kept.
    path = path.substr(0, path.find('?'));
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(path);
}

// The path is stored as given, while For looks up the result of FaultKey, so callers must pass a
// path already in that form; one with a leading "/" would never match.
void Faults::Set(const std::string& path, Fault fault) {
    std::lock_guard lock(mutex_);
    if (fault.kind == FaultKind::None) {
        byPath_.erase(path);
    } else {
        byPath_[path] = fault;
    }
}

void Faults::Clear() {
    std::lock_guard lock(mutex_);
    byPath_.clear();
}

// Returns a copy made under the lock, so a later Set or Clear does not affect a request that
// already has its fault.
std::optional<Fault> Faults::For(std::string_view path) const {
    std::lock_guard lock(mutex_);
    const std::string key = FaultKey(path);
    // The switches themselves always answer.
    if (key.rfind("__admin/", 0) == 0) return std::nullopt;
    // Both lookups come after the __admin/ test, so not even a "*" fault can block the requests
    // that would remove it.
    if (const auto it = byPath_.find(key); it != byPath_.end()) return it->second;
    if (const auto it = byPath_.find(std::string_view("*")); it != byPath_.end()) return it->second;
    return std::nullopt;
}

// The delay sleeps on the calling thread and returns false, so the page still runs afterwards. A
// drop returns true even if no matching connection was found.
bool ApplyBeforeReply(const Fault& fault, const httplib::Request& request) {
    if (fault.kind == FaultKind::Delay)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.milliseconds));
    if (fault.kind != FaultKind::Drop) return false;
    ShutDownConnection(request);
    return true;
}

void ApplyToReply(const Fault& fault, std::string body, const std::string& contentType,
                  httplib::Response& response) {
    switch (fault.kind) {
        case FaultKind::ServerError:
            SendServerErrorPage(response);
            return;
        case FaultKind::BadGbk:
            // A lone 0x80, an 0xFF and a lead byte with an impossible trail byte, then the real reply.
            response.set_content(std::string("\x80\xFF\x81\x7F", 4) + body, contentType);
            return;
        case FaultKind::Truncate: {
            // The header announces the whole body; half of it is sent and the connection ends.
            const std::size_t full = body.size() < 2 ? 2 : body.size();
            // The provider runs after this function has returned, so it must share ownership of
            // the body.
            auto shared = std::make_shared<std::string>(std::move(body));
            response.set_content_provider(full, contentType,
                                          [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset == 0 && !shared->empty()) {
                                                  sink.write(shared->data(), (shared->size() + 1) / 2);
                                              }
                                              // Returning false tells the library to give up on
                                              // the reply, which leaves the announced length
                                              // unfulfilled.
                                              return false;
                                          });
            return;
        }
        case FaultKind::Oversize: {
            // 1 MiB over the cap, 33 MiB in all, sent as 528 repeats of one 64 KiB block so that
            // the whole reply never sits in memory.
            const std::size_t total = kClientReplyCap + 1024 * 1024;
            auto block = std::make_shared<std::string>(64 * 1024, 'x');
            // The real reply, cut to the block size if longer, overwrites the start of the filler,
            // so the data begins like a normal answer.
            block->replace(0, std::min(body.size(), block->size()), body.substr(0, block->size()));
            response.set_content_provider(
                total, contentType, [block, total](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    const std::size_t n = std::min(block->size(), total - offset);
                    return sink.write(block->data(), n);
                });
            return;
        }
        case FaultKind::Trickle: {
            // The whole reply, one byte at a time with a pause before each: a connection that
            // never stalls long enough to time out, yet takes as long as the reply is bytes.
            auto shared = std::make_shared<std::string>(std::move(body));
            const auto pause = std::chrono::milliseconds(fault.milliseconds);
            response.set_content_provider(
                shared->size(), contentType,
                [shared, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(pause);
                    // The offset grows by one with each byte written, so a 200-byte reply with a
                    // 500 ms pause takes about 100 seconds.
                    return sink.write(shared->data() + offset, 1);
                });
            return;
        }
        case FaultKind::Reply:
            // The replacement text is converted to GBK here, whereas body already arrives in GBK.
            response.set_content(core::Utf8ToGbk(fault.reply), contentType);
            return;
        // These kinds leave the body alone; a delay has already been served in ApplyBeforeReply.
        case FaultKind::None:
        case FaultKind::Delay:
        case FaultKind::Drop:
            response.set_content(std::move(body), contentType);
            return;
    }
}

}  // namespace localservice
