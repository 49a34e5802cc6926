#include "mainwindow/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

namespace mainwindow {
namespace {

constexpr int kAskTimeoutMs = 100;
constexpr int kRetryDelayMs = 10;
const QByteArray kActivate = "activate\n";

// Asks a running instance to come forward. False when nobody answers on the name.
bool AskRunningInstance(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kAskTimeoutMs)) return false;
    socket.write(kActivate);
    // This copy ends right after asking: the request must have reached the socket by then, or
    // it is lost with the process.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kAskTimeoutMs)) return false;
    }
    socket.disconnectFromServer();
    return true;
}

// The lock beside the socket; a bare name lives in the temporary folder, as its socket does.
QString LockPath(const QString& name) {
    const QString path = QDir::isAbsolutePath(name) ? name : QDir::tempPath() + "/" + name;
    return path + ".lock";
}

}  // namespace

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
    // The lock decides: creating it is atomic, so two copies that log in at the same moment agree
    // on one holder, and a lock whose process is gone counts as free. (A socket name alone cannot
    // decide: listening replaces the socket file of a running holder.)
    lock_ = std::make_unique<QLockFile>(LockPath(name));
    lock_->setStaleLockTime(0);  // only a dead holder frees the lock, never its age
    if (lock_->tryLock(0)) {
        QLocalServer::removeServer(name);  // the socket file of an instance that crashed
        server_.listen(name);
        return true;
    }
    if (lock_->error() != QLockFile::LockFailedError) return true;
    // The holder may be a moment away from listening: keep asking for the time allowed.
    QElapsedTimer asking;
    asking.start();
    while (!AskRunningInstance(name) && asking.elapsed() < kAskTimeoutMs) QThread::msleep(kRetryDelayMs);
    return false;
}

}  // namespace mainwindow
