// Only http and https addresses with a host reach the browser, however the address is dressed; and
// no other code of the program hands anything to the desktop or starts a program.
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "testing/gui_test_support.h"
#include "ui/links.h"

class LinkGateTest : public QObject {
    Q_OBJECT
  private slots:
    void onlyWebAddressesOpen_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http with query")
            << "http://127.0.0.1:18080/soft/lnl/pay/zfb/order.asp?no=LNL1" << true;
        // A scheme is the same in upper and lower case; QUrl keeps it in lower case, so the checks
        // on the opened address can compare with plain https.
        QTest::newRow("https, mixed case") << "HtTpS://pay.example.test/a" << true;
        QTest::newRow("blanks around") << "  https://pay.example.test/  " << true;
        QTest::newRow("ipv6 host") << "http://[::1]:8080/" << true;
        QTest::newRow("file") << "file:///home/agent/.ssh/id_rsa" << false;
        // A host alone is not enough: the scheme has to be a web one as well.
        QTest::newRow("file with host") << "file://host/etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(document.cookie)" << false;
        QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
        QTest::newRow("mailto") << "mailto:x@example.test" << false;
        QTest::newRow("ftp") << "ftp://example.test/x" << false;
        QTest::newRow("smb") << "smb://server/share" << false;
        QTest::newRow("ssh") << "ssh://root@example.test" << false;
        QTest::newRow("desktop handler") << "x-scheme-handler://run" << false;
        // The web address sits inside another scheme, and the outer one decides.
        QTest::newRow("view-source") << "view-source:http://example.test/" << false;
        QTest::newRow("program path") << "/usr/bin/xterm" << false;
        QTest::newRow("relative path") << "../../bin/sh" << false;
        QTest::newRow("windows share") << "\\\\server\\share\\x.exe" << false;
        // Read as an address, the drive letter is a scheme, c, and so is refused like other
        // foreign schemes.
        QTest::newRow("drive path") << "C:\\Windows\\system32\\calc.exe" << false;
        QTest::newRow("scheme only") << "http:" << false;
        // Nothing stands between the second and third slash, so the host is empty although the
        // scheme fits.
        QTest::newRow("no host") << "http:///etc/passwd" << false;
        // The scheme is http, but no // follows it directly, so there is no host and the rest is
        // only a path.
        QTest::newRow("http then file") << "http:file:///etc/passwd" << false;
        QTest::newRow("blank in scheme") << "ht tp://example.test/" << false;
        // The first line alone would pass; the address is refused as a whole, not cut at the
        // break.
        QTest::newRow("line break") << "http://example.test/\nfile:///etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesOpen() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        testing_support::LinkRecorder browser;
        // No callback is given: only the return value and what reached the recorder count here.
        QCOMPARE(ui::OpenLink(address, this, {}), opens);
        QCOMPARE(browser.opened.size(), opens ? 1u : 0u);
        if (opens) {
            // front() is valid because the size was just found to be 1.
            const QString scheme = browser.opened.front().scheme();
            QVERIFY(scheme == "http" || scheme == "https");
            QVERIFY(!browser.opened.front().host().isEmpty());
        }
    }

    // A start is not an opening: the opener's exit status says whether something took the address
    // (an xdg-open first on PATH stands in for the desktop's).
    void theOpenersAnswerIsTheOutcome_data() {
        QTest::addColumn<QString>("opener");  // the stand-in's script; empty: none on PATH
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("opened");
        // Five answers for links and for folders make ten rows; both calls must treat the opener
        // alike.
        for (const bool folder : {false, true}) {
            const char* what = folder ? "folder" : "link";
            QTest::addRow("%s: taken", what) << "exit 0" << folder << true;
            QTest::addRow("%s: no handler", what) << "exit 3" << folder << false;
            QTest::addRow("%s: the handler failed", what) << "exit 4" << folder << false;
            // The script's shell kills itself, so it ends by a signal without an exit status of
            // its own. That must not pass for the 0 of success.
            QTest::addRow("%s: killed", what) << "kill -9 $$" << folder << false;
            QTest::addRow("%s: no opener at all", what) << "" << folder << false;
        }
    }
    void theOpenersAnswerIsTheOutcome() {
        QFETCH(QString, opener);
        QFETCH(bool, folder);
        QFETCH(bool, opened);
        SKIP_WITHOUT_FAKE_OPENER(opener);
        const testing_support::FakeOpener fake(opener);
        QObject context;
        std::optional<bool> outcome;
        int reports = 0;
        const auto record = [&](bool taken) {
            outcome = taken;
            ++reports;
        };
        const bool handed =
            folder ? ui::OpenFolder(fake.folder(), &context, record)
                   : ui::OpenLink("http://pay.example.test/order.asp?no=1&x=2", &context, record);
        // True in all rows, even with no opener on PATH: the address was accepted, and the failure
        // comes through the callback.
        QVERIFY(handed);
        // The opener's end is heard in the event loop, which this wait keeps running.
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(*outcome, opened);
        // With no opener nothing ran, so there are no arguments to read. Otherwise the address
        // must arrive as one argument, its ? and & untouched by a shell.
        if (!opener.isEmpty()) {
            QTRY_COMPARE(fake.Arguments(), folder
                                               ? QStringList{fake.folder()}
                                               : QStringList{"http://pay.example.test/order.asp?no=1&x=2"});
        }
        // Checked last, after the waits, so a second report during them would be counted.
        QCOMPARE(reports, 1);
    }

    // The system's answer, as the recorders stand in for it, is the outcome, told once and at once
    // (on Windows the system's call answers so).
    void theSystemsAnswerIsTheOutcome_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("answer");
        for (const bool folder : {false, true}) {
            const char* what = folder ? "folder" : "link";
            QTest::addRow("%s: taken", what) << folder << true;
            QTest::addRow("%s: refused", what) << folder << false;
        }
    }
    void theSystemsAnswerIsTheOutcome() {
        QFETCH(bool, folder);
        QFETCH(bool, answer);
        testing_support::LinkRecorder browser;
        testing_support::FolderRecorder files;
        browser.answer = files.answer = answer;
        const QTemporaryDir dir;
        QObject context;
        std::vector<bool> told;
        const auto record = [&](bool taken) { told.push_back(taken); };
        // True for a refusal too: handed on, though not taken.
        QVERIFY(folder ? ui::OpenFolder(dir.path(), &context, record)
                       : ui::OpenLink("https://pay.example.test/a", &context, record));
        // No wait in between: the callback must have run before the call returned. The vector
        // would also show a second telling.
        QCOMPARE(told, std::vector<bool>{answer});
        QCOMPARE(browser.opened.size(), folder ? 0u : 1u);
        QCOMPARE(files.opened.size(), folder ? 1u : 0u);
    }

    // An outcome is told only while its context lives.
    void aGoneContextHearsNothing() {
        SKIP_WITHOUT_FAKE_OPENER("exit 3");
        const testing_support::FakeOpener failing("exit 3");
        bool told = false;
        auto gone = std::make_unique<QObject>();
        QVERIFY(ui::OpenLink("https://pay.example.test/", gone.get(), [&](bool) { told = true; }));
        // The running opener is a child of the application, not of the context, so it outlives the
        // context and can still be reaped.
        QVERIFY(!qApp->findChildren<QProcess*>().isEmpty());
        // No event loop has run since the start, so the opener's end cannot have been reported
        // before the context goes.
        gone.reset();
        QTRY_VERIFY(failing.Ran());
        QTRY_VERIFY2(qApp->findChildren<QProcess*>().isEmpty(), "the opener ended and was reaped");
        // Means something only after both waits: the opener has run, failed and been cleaned up,
        // and still nobody was told.
        QVERIFY(!told);
    }

    // An opener that stays (a browser started in its place) has taken the address once it has
    // run a while.
    void aLastingOpenerCountsAsOpened() {
        // exec puts sleep in the shell's place, so the kill below hits the sleeper and leaves no
        // child behind. The sleep must outlast ui::kOpenerSettleMs, or its exit status would give
        // the outcome instead of the time it ran.
        SKIP_WITHOUT_FAKE_OPENER("exec sleep 30");
        const testing_support::FakeOpener fake("exec sleep 30");
        QObject context;
        std::optional<bool> outcome;
        QVERIFY(ui::OpenLink("https://pay.example.test/", &context, [&](bool taken) { outcome = taken; }));
        QVERIFY(!outcome);
        // The settling time plus five seconds of slack for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), ui::kOpenerSettleMs + 5000);
        QVERIFY(*outcome);
        // The opener would run on for the rest of its sleep; it is ended here, and the wait lets
        // its QProcess go as well.
        for (QProcess* lasting : qApp->findChildren<QProcess*>()) lasting->kill();
        QTRY_VERIFY(qApp->findChildren<QProcess*>().isEmpty());
    }

    // The gate is the only way out: no other source hands an address to the desktop or starts a
    // process.
    void noOtherWayToTheDesktop() {
        // The exec part needs an l or v after the name, so execvp( is found while a dialog's exec(
        // is not. The \b keeps system( from matching inside a longer word.
        const QRegularExpression ways(
            R"(QDesktopServices|openUrl|QProcess|xdg-open|\bsystem\s*\(|\bpopen\s*\(|\bexec[lv]p?e?\s*\(|posix_spawn)");
        int files = 0;
        // Only src is searched; the tests themselves use QProcess.
        QDirIterator it(LNLDL_SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            if (path.endsWith("/src/ui/links.cpp")) continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Code only: comments may well speak of the system.
            const QString text = QString::fromUtf8(file.readAll()).remove(QRegularExpression("//[^\n]*"));
            const auto found = ways.match(text);
            QVERIFY2(!found.hasMatch(), qPrintable(path + ": " + found.captured()));
        }
        // Guards against an empty pass: with a wrong directory the loop would find no files and
        // therefore no fault.
        QVERIFY(files > 50);
    }
};

QTEST_MAIN(LinkGateTest)
#include "link_gate_test.moc"
