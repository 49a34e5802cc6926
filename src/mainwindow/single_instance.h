#pragma once
// One main window per user session. The first instance to reach its main window holds the
// instance lock and listens on a local channel; a later one finds the lock held, asks the holder
// to bring its main window forward and ends. The lock is what the system releases when its holder
// ends, however it ends: a crashed holder never keeps the next start out.
#include <QObject>
#include <memory>

#include "mainwindow/instance_channel.h"
#include "mainwindow/instance_name.h"
#include "platform/instance_lock.h"

namespace mainwindow {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        Only,          // no other instance holds the name, and this one now does (or could not
                       // claim it, which counts as being the only one)
        HandedOver,    // another instance holds it and was asked to come forward
        HolderSilent,  // another instance holds it and did not take the request in time
    };
    Claim Take(const QString& name);

  signals:
    // Another instance asked this one to bring its main window forward.
    void activationRequested();

  private:
    std::unique_ptr<platform::InstanceLock> lock_;
    InstanceChannel channel_;
};

}  // namespace mainwindow
