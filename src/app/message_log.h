#pragma once
// Qt's messages (warnings, the notices of desktop_notifier_*, a failed plugin) in a log file, for
// the desktop program on Windows, which has no standard error anyone reads. Each message is a line:
// the local time, its kind and its text, in UTF-8; the file is started afresh when it passes 1 MB
// (the one before kept as <file>.1).
#include <QString>

namespace app {

// From now on every message goes to `path` (its folder made where missing); where
// QT_FORCE_STDERR_LOGGING is set (the runs under wine), also where Qt would have written it.
void LogQtMessagesTo(const QString& path);

}  // namespace app
