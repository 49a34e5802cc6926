// The single-instance rule with two real processes.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Probe() {
    return QStringLiteral(LNLDL_INSTANCE_PROBE);
}

void Start(QProcess& process, const QString& name) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(Probe(), {name});
}

// Waits until the process printed `line`, ended or let 10 s pass; true when the line came. Lines
// are taken one at a time, so a later line that arrived in the same chunk is left for the next call.
bool WaitForLine(QProcess& process, const QByteArray& line) {
    QElapsedTimer waiting;
    waiting.start();
    while (true) {
        // Judged before reading, so lines that came with the end are still read.
        const bool over = process.state() == QProcess::NotRunning || waiting.elapsed() > 10000;
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == line) return true;
        }
        if (over) return false;
        process.waitForReadyRead(100);
    }
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
  private slots:
    void secondInstanceBringsTheFirstForwardAndEnds() {
        QTemporaryDir dir;
        const QString name = dir.filePath("lnl_dzlx");
        QProcess first, second;
        Start(first, name);
        QVERIFY(WaitForLine(first, "ready"));
#ifndef _WIN32
        // The channel is this user's alone. (On Windows it is a named pipe, no file.)
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(QFileInfo::exists(name));
        QCOMPARE(QFileInfo(name).permissions() & others, QFileDevice::Permissions());
#endif

        Start(second, name);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        const QByteArray said = second.readAllStandardOutput();
        QVERIFY(!said.contains("ready"));  // no main window
        QVERIFY2(said.startsWith("farewell 澜鹭代理系统已经在运行，已切换到它的主窗口。"), said.constData());

        QVERIFY(WaitForLine(first, "activated"));
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);
    }

    void twoCopiesAtTheSameMomentAgreeOnOne() {
        for (int round = 0; round < 5; ++round) {
            QTemporaryDir dir;
            const QString name = dir.filePath("lnl_dzlx");
            QProcess copies[2];
            for (QProcess& copy : copies) Start(copy, name);
            int kept = 0;
            for (QProcess& copy : copies) {
                // The one that keeps its main window ends only when the other brought it forward.
                if (WaitForLine(copy, "ready")) {
                    ++kept;
                    QVERIFY(WaitForLine(copy, "activated"));
                }
                QVERIFY(copy.state() == QProcess::NotRunning || copy.waitForFinished(30000));
                QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
                QCOMPARE(copy.exitCode(), 0);
            }
            QCOMPARE(kept, 1);
        }
    }

    void staleNameOfACrashedInstanceDoesNotBlock() {
        QTemporaryDir dir;
        const QString name = dir.filePath("lnl_dzlx");
        QProcess crashed;
        Start(crashed, name);
        QVERIFY(WaitForLine(crashed, "ready"));
        crashed.kill();  // no clean-up: the socket file (on Windows the lock file) stays behind
        QVERIFY(crashed.waitForFinished(30000));
#ifndef _WIN32
        QVERIFY(QFileInfo::exists(name));
#endif

        QProcess next;
        Start(next, name);
        QVERIFY(WaitForLine(next, "ready"));
        next.kill();
        next.waitForFinished(30000);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
