#pragma once
// The local channel of the single-instance rule: the instance that holds the name listens on it,
// a later one asks through it for the main window to come forward. Any program of the same user
// can connect: the channel keeps a few peers at a time (the newest in, the oldest out), lets go of
// idle ones, and rides out a process that is out of descriptors without spinning. Where the systems differ: a
// Unix-domain socket on Linux (instance_channel_posix.cpp, without Qt Network, which would cost
// the start-up its libraries), Qt's local server, a named pipe, on Windows
// (instance_channel_windows.cpp).
#include <QObject>
#include <QString>
#include <memory>

namespace mainwindow {

class InstanceChannel : public QObject {
    Q_OBJECT
  public:
    explicit InstanceChannel(QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Listens on `name` (an absolute path, or a bare name in the temporary folder), open to this
    // user only; a channel left behind by an instance that crashed is replaced. False when it
    // cannot listen.
    bool Listen(const QString& name);

    // Asks whoever listens on `name` to come forward: true once the request has been handed over,
    // false when nobody answers within `timeoutMs`.
    static bool Ask(const QString& name, int timeoutMs);

    // How often the channels of this process woke up to take connections: what a test reads to
    // see that connections held open by another program cost a bounded number of wake-ups.
    static long ListenerWakeUps();

  signals:
    void activationRequested();

  private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace mainwindow
