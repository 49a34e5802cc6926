#include <algorithm>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>

#include "mainwindow/instance_channel.h"

namespace mainwindow {
namespace {

const QByteArray kActivate = "activate\n";
constexpr qsizetype kMaxRequestBytes = 64;  // a peer that sends more is not one of ours
// As on Linux: a later copy connects, writes one line and goes; whoever holds connections open
// costs at most this many pipe instances, each for at most this long, and the newest gets in.
constexpr std::size_t kMaxPeers = 8;
constexpr int kIdlePeerMs = 2000;

std::atomic<long> g_listenerWakeUps{0};

struct Peer {
    QPointer<QLocalSocket> socket;
    QByteArray received;
    qint64 since = 0;
};

}  // namespace

// On Windows the channel is Qt's local server: a named pipe, open to this user only.
struct InstanceChannel::Listener {
    QLocalServer server;
    std::deque<Peer> peers;  // oldest first
    QElapsedTimer clock;
    QTimer idleSweep;

    void Drop(QLocalSocket* socket) {
        std::erase_if(peers, [socket](const Peer& p) { return p.socket == socket || !p.socket; });
        if (socket) {
            socket->disconnect();
            socket->abort();
            socket->deleteLater();
        }
        if (peers.empty()) idleSweep.stop();
    }
    std::function<void()> activationRequested;

    // Takes what the peer sent so far; done with it once its request is complete, or it sent
    // something else.
    void Read(QLocalSocket* socket) {
        const auto peer =
            std::find_if(peers.begin(), peers.end(), [socket](const Peer& p) { return p.socket == socket; });
        if (peer == peers.end()) return;
        peer->received.append(socket->read(kMaxRequestBytes));
        const bool asked = peer->received.contains(kActivate.trimmed());
        if (!asked && peer->received.size() < kMaxRequestBytes) return;
        Drop(socket);
        if (asked) activationRequested();
    }
    // Lets the oldest peer go to make room; a request it brought already is served first.
    void DropOldest() {
        const QPointer<QLocalSocket> oldest = peers.front().socket;
        if (oldest) Read(oldest);
        if (!peers.empty() && peers.front().socket == oldest) Drop(oldest);
    }
    void DropIdle() {
        const qint64 now = clock.elapsed();
        while (!peers.empty() && now - peers.front().since >= kIdlePeerMs) Drop(peers.front().socket);
    }
};

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

long InstanceChannel::ListenerWakeUps() {
    return g_listenerWakeUps.load();
}

bool InstanceChannel::Listen(const QString& name) {
    auto listener = std::make_unique<Listener>();
    Listener* self = listener.get();
    QLocalServer& server = self->server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    self->clock.start();
    self->activationRequested = [this] { emit activationRequested(); };
    self->idleSweep.setInterval(kIdlePeerMs / 4);
    connect(&self->idleSweep, &QTimer::timeout, this, [self] { self->DropIdle(); });
    connect(&server, &QLocalServer::newConnection, this, [this, self] {
        ++g_listenerWakeUps;
        while (QLocalSocket* socket = self->server.nextPendingConnection()) {
            if (self->peers.size() >= kMaxPeers) self->DropOldest();
            self->peers.push_back(Peer{socket, {}, self->clock.elapsed()});
            if (!self->idleSweep.isActive()) self->idleSweep.start();
            connect(socket, &QLocalSocket::disconnected, this, [self, socket] { self->Drop(socket); });
            connect(socket, &QLocalSocket::readyRead, this, [self, socket] { self->Read(socket); });
        }
    });
    // A pipe name is free again once its last holder ends, however it ends; a second listen on
    // a taken name would succeed here, which is why the instance lock decides, not the name.
    if (!server.listen(name)) return false;
    listener_ = std::move(listener);
    return true;
}

bool InstanceChannel::Ask(const QString& name, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivate);
    // timeoutMs limits each wait, not the whole call.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs)) return false;
    }
    socket.disconnectFromServer();
    return true;
}

}  // namespace mainwindow
