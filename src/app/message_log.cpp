/*
 * Sends Qt's messages to a log file, one entry each with time and kind, and keeps a single older
 * file beside it. Installing stores the path and the handler that was there before; from then on
 * Qt calls the writer from whichever thread logs. The file is opened and closed for every message,
 * so no handle stays open between them.
 */
#include "app/message_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include "core/clock.h"

namespace app {
namespace {

// Checked before a message is written, so the file can pass this size by the last message.
constexpr qint64 kMaxLogBytes = 1024 * 1024;

QString g_path;
QtMessageHandler g_previous = nullptr;
bool g_alsoPrevious = false;

const char* Kind(QtMsgType type) {
    switch (type) {
        case QtDebugMsg:
            return "debug";
        case QtInfoMsg:
            return "info";
        case QtWarningMsg:
            return "warning";
        case QtCriticalMsg:
            return "critical";
        case QtFatalMsg:
            return "fatal";
    }
    return "message";
}

QByteArray TimeText() {
    const core::LocalDateTime t = core::ToLocal(core::Now());
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.year, 4, 10, QLatin1Char('0'))
        .arg(t.month, 2, 10, QLatin1Char('0'))
        .arg(t.day, 2, 10, QLatin1Char('0'))
        .arg(t.hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'))
        .toUtf8();
}

void Write(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        // The lock covers the size check, the renaming and the write together, so two threads
        // cannot both move the file or mix their lines.
        static QMutex mutex;  // messages come from every thread
        const QMutexLocker lock(&mutex);
        if (QFileInfo(g_path).size() > kMaxLogBytes) {
            // QFile::rename does not overwrite an existing file, so the older log has to go first.
            QFile::remove(g_path + ".1");
            QFile::rename(g_path, g_path + ".1");
        }
        QFile file(g_path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(TimeText() + ' ' + Kind(type) + ": " + text.toUtf8() + '\n');
    }
    // Called after the lock is released, so a slow earlier handler does not hold up other threads'
    // writes.
    if (g_alsoPrevious && g_previous != nullptr) g_previous(type, context, text);
}

}  // namespace

void LogQtMessagesTo(const QString& path) {
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    g_path = path;
    g_alsoPrevious = qEnvironmentVariableIsSet("QT_FORCE_STDERR_LOGGING");
    g_previous = qInstallMessageHandler(&Write);
}

}  // namespace app
