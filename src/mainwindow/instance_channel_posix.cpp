#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>

#include "mainwindow/instance_channel.h"
#include "platform/unique_fd.h"

namespace mainwindow {
namespace {

const QByteArray kActivate = "activate\n";
constexpr int kBacklog = 8;
constexpr qsizetype kMaxRequestBytes = 64;  // a peer that sends more is not one of ours
// A later copy of the program connects, writes one line and goes: it never needs long. Whoever
// holds connections open (another program of the same user) costs at most this many descriptors,
// each for at most this long, and the newest connection always gets in.
constexpr std::size_t kMaxPeers = 8;
constexpr int kIdlePeerMs = 2000;
// Out of descriptors with no peer to let go: the listening socket stays readable, so it is
// watched again only after a pause instead of waking the loop at once, over and over.
constexpr int kOutOfDescriptorsPauseMs = 100;
// Connections taken per wake-up, so a flood cannot hold the event loop in one handler.
constexpr int kAcceptsPerWakeUp = 64;

std::atomic<long> g_listenerWakeUps{0};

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

bool OutOfDescriptors(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

}  // namespace

// A peer that connected: what it sent so far, read as it arrives. Its notifier is the channel's
// child, deleted later: the peer is done with inside the notifier's own signal.
struct Peer {
    platform::UniqueFd fd;
    QSocketNotifier* notifier = nullptr;
    QByteArray received;
    qint64 since = 0;  // on the listener's clock
};

struct InstanceChannel::Listener {
    QByteArray path;
    platform::UniqueFd fd;
    std::unique_ptr<QSocketNotifier> notifier;
    std::deque<std::unique_ptr<Peer>> peers;  // oldest first
    QElapsedTimer clock;
    QTimer idleSweep;
    QTimer pause;

    std::function<void()> activationRequested;

    void Drop(Peer* peer) {
        peer->notifier->setEnabled(false);
        peer->notifier->deleteLater();
        std::erase_if(peers, [peer](const auto& p) { return p.get() == peer; });
    }
    // Reads what the peer sent so far; done with it once its request is complete, or it hung up
    // or sent something else.
    void Read(Peer* peer) {
        char buffer[kMaxRequestBytes];
        const ssize_t got = ::read(peer->fd.get(), buffer, sizeof buffer);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got > 0) peer->received.append(buffer, got);
        const bool asked = peer->received.contains(kActivate.trimmed());
        if (got > 0 && !asked && peer->received.size() < kMaxRequestBytes) return;
        Drop(peer);
        if (asked) activationRequested();
    }
    // Lets the oldest peer go to make room; a request it brought already is served first (with
    // one descriptor to spare, the copy that asks may be the peer taken just before).
    void DropOldest() {
        Peer* oldest = peers.front().get();
        Read(oldest);
        if (!peers.empty() && peers.front().get() == oldest) Drop(oldest);
    }
    void DropIdle() {
        const qint64 now = clock.elapsed();
        while (!peers.empty() && now - peers.front()->since >= kIdlePeerMs) Drop(peers.front().get());
        if (peers.empty()) idleSweep.stop();
    }

    ~Listener() {
        notifier.reset();
        if (fd.valid()) unlink(path.constData());
    }
};

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

long InstanceChannel::ListenerWakeUps() {
    return g_listenerWakeUps.load();
}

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
    listener->clock.start();
    listener->notifier = std::make_unique<QSocketNotifier>(listener->fd.get(), QSocketNotifier::Read);
    Listener* self = listener.get();
    self->idleSweep.setInterval(kIdlePeerMs / 4);
    connect(&self->idleSweep, &QTimer::timeout, this, [self] { self->DropIdle(); });
    self->pause.setSingleShot(true);
    connect(&self->pause, &QTimer::timeout, this, [self] { self->notifier->setEnabled(true); });

    self->activationRequested = [this] { emit activationRequested(); };
    connect(self->notifier.get(), &QSocketNotifier::activated, this, [this, self] {
        ++g_listenerWakeUps;
        for (int taken = 0; taken < kAcceptsPerWakeUp; ++taken) {
            platform::UniqueFd peerFd(
                accept4(self->fd.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!peerFd.valid()) {
                const int error = errno;
                if (error == EINTR || error == ECONNABORTED) continue;
                if (!OutOfDescriptors(error)) return;  // none left (EAGAIN)
                if (!self->peers.empty()) {
                    // The newest connection is the one a starting copy just made: room for it.
                    self->DropOldest();
                    continue;
                }
                self->notifier->setEnabled(false);
                self->pause.start(kOutOfDescriptorsPauseMs);
                return;
            }
            if (self->peers.size() >= kMaxPeers) self->DropOldest();
            auto peer = std::make_unique<Peer>();
            peer->fd = std::move(peerFd);
            peer->since = self->clock.elapsed();
            peer->notifier = new QSocketNotifier(peer->fd.get(), QSocketNotifier::Read, this);
            Peer* reading = peer.get();
            connect(reading->notifier, &QSocketNotifier::activated, this,
                    [self, reading] { self->Read(reading); });
            self->peers.push_back(std::move(peer));
            if (!self->idleSweep.isActive()) self->idleSweep.start();
        }
    });
    listener_ = std::move(listener);
    return true;
}

bool InstanceChannel::Ask(const QString& name, int timeoutMs) {
    sockaddr_un address;
    if (!AddressOf(SocketPath(name), address)) return false;
    // Non-blocking: a local connect succeeds or fails at once (no listener, no file, or a backlog
    // another program keeps full, where a blocking one would wait without end).
    platform::UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) return false;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    // This copy ends right after asking: the request must be handed over before then.
    qsizetype sent = 0;
    while (sent < kActivate.size()) {
        pollfd writable{fd.get(), POLLOUT, 0};
        if (poll(&writable, 1, timeoutMs) <= 0) return false;
        const ssize_t done = send(fd.get(), kActivate.constData() + sent,
                                  static_cast<std::size_t>(kActivate.size() - sent), MSG_NOSIGNAL);
        if (done < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (done <= 0) return false;
        sent += done;
    }
    return true;
}

}  // namespace mainwindow
