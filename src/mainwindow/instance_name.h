#pragma once
// The name under which the main window of this user runs ("lnl_dzlx"): the socket's, and beside it
// the lock file's. Where the systems differ: instance_name_posix.cpp, instance_name_windows.cpp.
#include <QString>

namespace mainwindow {

// A name of this user's own: a path in the user's private runtime folder, or a bare name (its lock
// then lives in the temporary folder) that carries the user.
QString DefaultInstanceName();

}  // namespace mainwindow
