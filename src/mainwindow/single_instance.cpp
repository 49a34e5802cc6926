#include "mainwindow/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace mainwindow {
namespace {

constexpr int kAskTimeoutMs = 100;
constexpr int kRetryDelayMs = 10;

// The lock beside the socket; a bare name lives in the temporary folder, as its socket does.
QString LockPath(const QString& name) {
    const QString path = QDir::isAbsolutePath(name) ? name : QDir::tempPath() + "/" + name;
    return path + ".lock";
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    connect(&channel_, &InstanceChannel::activationRequested, this, &SingleInstance::activationRequested);
}

bool SingleInstance::Claim(const QString& name) {
    // The lock decides: creating it is atomic, so two copies that log in at the same moment agree
    // on one holder, and a lock whose process is gone counts as free. (A socket name alone cannot
    // decide: listening replaces the socket file of a running holder.)
    lock_ = std::make_unique<QLockFile>(LockPath(name));
    lock_->setStaleLockTime(0);  // only a dead holder frees the lock, never its age
    if (lock_->tryLock(0)) {
        channel_.Listen(name);
        return true;
    }
    if (lock_->error() != QLockFile::LockFailedError) return true;
    // The holder may be a moment away from listening: keep asking for the time allowed.
    QElapsedTimer asking;
    asking.start();
    while (!InstanceChannel::Ask(name, kAskTimeoutMs) && asking.elapsed() < kAskTimeoutMs)
        QThread::msleep(kRetryDelayMs);
    return false;
}

}  // namespace mainwindow
