#include "mainwindow/single_instance.h"

#include <QElapsedTimer>
#include <QThread>

namespace mainwindow {
namespace {

// Each try waits this long for the holder; the tries go on for the whole allowance, which also
// covers a holder a moment away from listening, or one slowed by a busy machine (a cold wine
// prefix took longer than one try).
constexpr int kAskTimeoutMs = 100;
constexpr int kAskAllowanceMs = 1000;
constexpr int kRetryDelayMs = 10;

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    connect(&channel_, &InstanceChannel::activationRequested, this, &SingleInstance::activationRequested);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::Take(const QString& name) {
    // The lock decides: taking it is atomic, so two copies that log in at the same moment agree
    // on one holder. (A channel's name alone cannot decide: on Linux listening replaces the socket
    // file of a running holder, and on Windows a second listen on a taken pipe name succeeds.)
    lock_ = std::make_unique<platform::InstanceLock>(name.toStdString());  // UTF-8, as Qt names files
    switch (lock_->outcome()) {
        case platform::InstanceLock::Outcome::Taken:
            channel_.Listen(name);
            return Claim::Only;
        case platform::InstanceLock::Outcome::Failed:
            return Claim::Only;
        case platform::InstanceLock::Outcome::HeldElsewhere:
            break;
    }
    lock_.reset();
    QElapsedTimer asking;
    asking.start();
    while (!InstanceChannel::Ask(name, kAskTimeoutMs)) {
        if (asking.elapsed() >= kAskAllowanceMs) return Claim::HolderSilent;
        QThread::msleep(kRetryDelayMs);
    }
    return Claim::HandedOver;
}

}  // namespace mainwindow
