#pragma once
// One main window per user session. The first instance to reach its main window holds a lock file
// and listens on a local socket; a later one finds the lock held, asks the holder to bring its main
// window forward and ends.
#include <QLockFile>
#include <QObject>
#include <memory>

#include "mainwindow/instance_channel.h"
#include "mainwindow/instance_name.h"

namespace mainwindow {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QObject* parent = nullptr);

    // True: no other instance holds `name`, and this one now does (or could not claim it, which
    // counts as being the only one). False: another instance holds it and was asked to come forward.
    bool Claim(const QString& name);

  signals:
    // Another instance asked this one to bring its main window forward.
    void activationRequested();

  private:
    std::unique_ptr<QLockFile> lock_;
    InstanceChannel channel_;
};

}  // namespace mainwindow
