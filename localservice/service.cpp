#include "localservice/service.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <stdexcept>

#include "core/digest.h"
#include "core/gbk.h"
#include "localservice/context.h"
#include "localservice/endpoints.h"
#include "localservice/schema.h"
#include "localservice/seed.h"
#include "localservice/time_text.h"

namespace localservice {

namespace {

int LocalPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Ends the stream of every connection accepted on `port`. A worker holding an idle kept-alive
// connection waits for the next request until the keep-alive timeout, and the server's thread
// waits for every worker: with the streams ended they return at once. The server keeps no list
// of its connections, so they are found among the process's descriptors.
void EndConnections(int port) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (LocalPort(fd) == port && getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
            shutdown(fd, SHUT_RDWR);
        }
    }
}
}  // namespace

std::string DefaultAdminId() {
    return core::ShortMd5("lnladmin");
}

Service::Service(ServiceOptions options) : options_(std::move(options)) {
    context_ = std::make_unique<Context>(options_.dbPath, options_.loginLock);
    Settings& settings = context_->settings;
    settings.adminId = options_.adminId.empty() ? DefaultAdminId() : options_.adminId;
    settings.uploadDir =
        options_.uploadDir.empty() ? std::filesystem::path(options_.dbPath + ".uploads") : options_.uploadDir;
    if (options_.clockStart) StartClock(*options_.clockStart);
    seedTime_ = options_.seedTime.value_or(NowSeconds());
    PutStartState();
    context_->resetToStart = [this] { ResetToStart(); };

    // Head and body of a reply go out as separate writes: with Nagle's rule the body would wait
    // for the client's delayed acknowledgement of the head, 40 ms on every kept-alive request.
    server_.set_tcp_nodelay(true);
    // A worker waits this long on an idle kept-alive connection; Stop() does not wait for it.
    server_.set_keep_alive_timeout(1);
    if (options_.log) {
        server_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::cerr << request.method << " " << request.target << " " << response.status << std::endl;
        });
    }
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        context_->requests.CountArrival(FaultKey(request.path));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.set_error_handler([this](const httplib::Request&, httplib::Response& response) {
        // A body over the limit, announced or found while reading: said in words, not an empty 413.
        if ((response.status == 413 && response.body.empty()) || GuardedServer::RequestCutOff()) {
            response.status = 413;
            const std::size_t megabytes = server_.limits().bodyBytes >> 20;
            response.set_content(core::Utf8ToGbk("请求内容过大，最多" + std::to_string(megabytes) + "MB"),
                                 "text/html; charset=gbk");
        } else if (response.status == 404 && response.body.empty()) {
            response.set_content(
                core::Utf8ToGbk("<html><body><h2>404 - 找不到文件或目录。</h2></body></html>"),
                "text/html; charset=gbk");
        }
    });

    Router router(server_, *context_);
    AddLoginPages(router);
    AddUserListPages(router);
    AddUserPages(router);
    AddFinancePages(router);
    AddMyInfoPages(router);
    AddMessagePages(router);
    AddUploadPages(router);
    AddPaymentPages(router);
    AddBrowserPages(router);
    AddAdminPages(router);
}

Service::~Service() {
    Stop();
}

const std::string& Service::adminId() const {
    return context_->settings.adminId;
}

void Service::PutStartState() {
    CreateSchema(context_->db);
    if (options_.seedDemo) SeedDemo(context_->db, seedTime_, context_->settings.adminId, options_.moreUsers);
    for (const auto& [path, fault] : options_.faults) context_->faults.Set(path, fault);
    context_->settings.minVersion = options_.minVersion;
}

void Service::ResetToStart() {
    DropSchema(context_->db);
    context_->sessions.Clear();
    context_->faults.Clear();
    context_->requests.Clear();
    RemoveUploadedPictures(*context_);
    PutStartState();
}

int Service::Start() {
    port_ = options_.port == 0 ? server_.BindToAnyPort(options_.bind)
                               : (server_.BindToPort(options_.bind, options_.port) ? options_.port : -1);
    if (port_ <= 0)
        throw std::runtime_error("cannot listen on " + options_.bind + ":" + std::to_string(options_.port));
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return port_;
}

void Service::Stop() {
    if (!thread_.joinable()) return;
    server_.stop();  // no connection is accepted any more
    EndConnections(port_);
    thread_.join();
}

}  // namespace localservice
