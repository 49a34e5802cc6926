// Qt's messages in the log file of the desktop program: one line each, with the local time, the
// kind and the text in UTF-8, in a folder made where missing; a file past 1 MB is started afresh.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/message_log.h"
#include "core/clock.h"
#include "suite/test_day.h"

// Sends messages through Qt's logging calls while the log's handler is installed, then compares
// the file's bytes with lines written out in full. The clock is fixed first, so the time in a line
// is known. The handler belongs to the whole process: both tests put Qt's default back before they
// compare, because a failed comparison returns at once and would leave it installed.
class MessageLogTest : public QObject {
    Q_OBJECT

  private slots:
    void eachMessageIsALineWithItsTimeAndKind_data();
    void eachMessageIsALineWithItsTimeAndKind();
    void aFullLogIsStartedAfresh();

  private:
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        // A missing file gives a text of its own, so a failure tells it from an empty log.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
};

void MessageLogTest::eachMessageIsALineWithItsTimeAndKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("warning") << int(QtWarningMsg) << QStringLiteral("desktop notices: no tray icon")
                             << QByteArray("2027-01-04 09:30:05 warning: desktop notices: no tray icon\n");
    QTest::newRow("Chinese") << int(QtCriticalMsg) << QStringLiteral("无法载入“用户资料”")
                             << QByteArray("2027-01-04 09:30:05 critical: 无法载入“用户资料”\n");
    QTest::newRow("info") << int(QtInfoMsg) << QStringLiteral("started")
                          << QByteArray("2027-01-04 09:30:05 info: started\n");
}

void MessageLogTest::eachMessageIsALineWithItsTimeAndKind() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    QTemporaryDir folder;
    // The folder 数据 does not exist yet; the log has to make it.
    const QString path = folder.path() + QStringLiteral("/数据/lnldl.log");
    core::ScopedClock clock(testing_support::LocalMoment("2027-01-04 09:30:05"));
    app::LogQtMessagesTo(path);
    const QMessageLogger logger;
    switch (QtMsgType(kind)) {
        case QtWarningMsg:
            logger.warning("%s", qPrintable(text));
            break;
        case QtCriticalMsg:
            // Qt reads a %s argument as UTF-8, so the Chinese text is passed in that encoding.
            logger.critical("%s", text.toUtf8().constData());
            break;
        default:
            logger.info("%s", qPrintable(text));
            break;
    }
    // Shows that a later line is added after the first.
    logger.warning("second");
    qInstallMessageHandler(nullptr);
    QCOMPARE(Contents(path), line + "2027-01-04 09:30:05 warning: second\n");
}

void MessageLogTest::aFullLogIsStartedAfresh() {
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/lnldl.log");
    {
        QFile full(path);
        QVERIFY(full.open(QIODevice::WriteOnly));
        // One byte over the limit: 1,048,577 against 1,048,576. The end of the block closes the
        // file, so all of it is written before the log starts.
        full.write(QByteArray(1024 * 1024 + 1, 'x'));
    }
    core::ScopedClock clock(testing_support::LocalMoment("2027-01-04 09:30:05"));
    app::LogQtMessagesTo(path);
    qWarning("after");
    qInstallMessageHandler(nullptr);
    QCOMPARE(Contents(path), QByteArray("2027-01-04 09:30:05 warning: after\n"));
    // The full file is kept whole under the name with .1 added.
    QCOMPARE(Contents(path + ".1").size(), 1024 * 1024 + 1);
}

QTEST_GUILESS_MAIN(MessageLogTest)
#include "message_log_test.moc"
