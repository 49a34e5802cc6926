#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <vector>

#include "mainwindow/instance_channel.h"
#include "platform/unique_fd.h"

namespace mainwindow {
namespace {

const QByteArray kActivate = "activate\n";
constexpr int kBacklog = 8;
constexpr qsizetype kMaxRequestBytes = 64;  // a peer that sends more is not one of ours

// The socket's path, as Qt's local server places a bare name: in the temporary folder.
QByteArray SocketPath(const QString& name) {
    return QFile::encodeName(QDir::isAbsolutePath(name) ? name : QDir::tempPath() + "/" + name);
}

bool AddressOf(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

}  // namespace

// A peer that connected: what it sent so far, read as it arrives. Its notifier is the channel's
// child, deleted later: the peer is done with inside the notifier's own signal.
struct Peer {
    platform::UniqueFd fd;
    QSocketNotifier* notifier = nullptr;
    QByteArray received;
};

struct InstanceChannel::Listener {
    QByteArray path;
    platform::UniqueFd fd;
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<std::unique_ptr<Peer>> peers;

    ~Listener() {
        notifier.reset();
        if (fd.valid()) unlink(path.constData());
    }
};

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::Listen(const QString& name) {
    auto listener = std::make_unique<Listener>();
    listener->path = SocketPath(name);
    sockaddr_un address;
    if (!AddressOf(listener->path, address)) return false;
    platform::UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) return false;
    // The caller holds the lock: a socket file here is one an instance that crashed left behind.
    unlink(listener->path.constData());
    // Created without permissions for others, then opened to this user only.
    const mode_t previous = umask(0077);
    const bool bound = bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    umask(previous);
    if (!bound || chmod(listener->path.constData(), 0600) != 0 || listen(fd.get(), kBacklog) != 0)
        return false;
    listener->fd = std::move(fd);
    listener->notifier = std::make_unique<QSocketNotifier>(listener->fd.get(), QSocketNotifier::Read);
    Listener* self = listener.get();
    connect(listener->notifier.get(), &QSocketNotifier::activated, this, [this, self] {
        while (true) {
            platform::UniqueFd peerFd(
                accept4(self->fd.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!peerFd.valid()) return;  // none left (EAGAIN), or one that gave up meanwhile
            auto peer = std::make_unique<Peer>();
            peer->fd = std::move(peerFd);
            peer->notifier = new QSocketNotifier(peer->fd.get(), QSocketNotifier::Read, this);
            Peer* reading = peer.get();
            connect(reading->notifier, &QSocketNotifier::activated, this, [this, self, reading] {
                char buffer[kMaxRequestBytes];
                const ssize_t got = read(reading->fd.get(), buffer, sizeof buffer);
                if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
                if (got > 0) reading->received.append(buffer, got);
                const bool asked = reading->received.contains(kActivate.trimmed());
                if (got > 0 && !asked && reading->received.size() < kMaxRequestBytes) return;
                // The request is complete, or the peer hung up or sent something else: done with it.
                reading->notifier->setEnabled(false);
                reading->notifier->deleteLater();
                std::erase_if(self->peers, [reading](const auto& p) { return p.get() == reading; });
                if (asked) emit activationRequested();
            });
            self->peers.push_back(std::move(peer));
        }
    });
    listener_ = std::move(listener);
    return true;
}

bool InstanceChannel::Ask(const QString& name, int timeoutMs) {
    sockaddr_un address;
    if (!AddressOf(SocketPath(name), address)) return false;
    platform::UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return false;
    // A local connect succeeds or fails at once: no listener, no file, or a full backlog.
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    // This copy ends right after asking: the request must be handed over before then.
    qsizetype sent = 0;
    while (sent < kActivate.size()) {
        pollfd writable{fd.get(), POLLOUT, 0};
        if (poll(&writable, 1, timeoutMs) <= 0) return false;
        const ssize_t done = send(fd.get(), kActivate.constData() + sent,
                                  static_cast<std::size_t>(kActivate.size() - sent), MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        sent += done;
    }
    return true;
}

}  // namespace mainwindow
