#include <QDir>

#include "mainwindow/instance_name.h"

namespace mainwindow {

QString DefaultInstanceName() {
    // Named pipes share one namespace per machine, not per user: the name carries the user (the
    // name of the user's folder, which no two users of a machine share). Being bare, its lock
    // lives in the user's own temporary folder, out of sight.
    const QString user = QDir::home().dirName();
    return QStringLiteral("lnl_dzlx-%1").arg(user);
}

}  // namespace mainwindow
