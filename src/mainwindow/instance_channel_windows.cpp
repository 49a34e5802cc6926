/*
 * Carries one fixed request, the text "activate", from a later instance to the one that listens,
 * over Qt's local sockets. Ask writes it and waits until its bytes are out; the handler that
 * Listen installs turns it into activationRequested.
 */
#include <QLocalServer>
#include <QLocalSocket>

#include "mainwindow/instance_channel.h"

namespace mainwindow {
namespace {

const QByteArray kActivate = "activate\n";

}  // namespace

// On Windows the channel is Qt's local server: a named pipe, open to this user only.
struct InstanceChannel::Listener {
    QLocalServer server;
};

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::Listen(const QString& name) {
    auto listener = std::make_unique<Listener>();
    QLocalServer& server = listener->server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, [this, &server] {
        while (QLocalSocket* peer = server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            // The peer is the server's child, so it goes with listener_ at the latest; after a
            // disconnect it deletes itself earlier.
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kActivate.trimmed())) emit activationRequested();
            });
        }
    });
    QLocalServer::removeServer(name);  // what an instance that crashed left behind
    if (!server.listen(name)) return false;
    // Kept only once listening works: on failure the local listener goes, and listener_ stays as
    // it was.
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
