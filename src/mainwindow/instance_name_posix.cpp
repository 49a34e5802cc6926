#include <unistd.h>

#include <QStandardPaths>

#include "mainwindow/instance_name.h"

namespace mainwindow {

QString DefaultInstanceName() {
    // The runtime folder is private to the user; the user id keeps names apart where it is not.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime + "/lnl_dzlx";
    return QStringLiteral("lnl_dzlx-%1").arg(getuid());
}

}  // namespace mainwindow
