#include "mainwindow/single_instance.h"

#include <unistd.h>
#include <QLocalSocket>
#include <QStandardPaths>

namespace mainwindow {
namespace {

constexpr int kAskTimeoutMs = 100;
const QByteArray kActivate = "activate\n";

// Asks a running instance to come forward. False when nobody answers on the name.
bool AskRunningInstance(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kAskTimeoutMs)) return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kAskTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

}  // namespace

QString DefaultInstanceName() {
    // The runtime folder is private to the user; the user id keeps names apart where it is not.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime + "/lnl_dzlx";
    return QStringLiteral("lnl_dzlx-%1").arg(getuid());
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kActivate.trimmed())) emit activationRequested();
            });
        }
    });
}

bool SingleInstance::Claim(const QString& name) {
    if (AskRunningInstance(name)) return false;
    if (server_.listen(name)) return true;
    // Nobody answered, so a name still in use is the socket file of an instance that crashed.
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        server_.listen(name);
    }
    return true;
}

}  // namespace mainwindow
