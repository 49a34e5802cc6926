// Only http and https addresses with a host reach the browser, however the address is dressed; and
// no other code of the program hands anything to the desktop or starts a program.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "testing/gui_test_support.h"
#include "ui/links.h"

// Hands a table of addresses to ui::OpenLink and checks both its return value and what a
// LinkRecorder received, so a refusal that still opened something fails the row. A separate test
// reads the program's sources as text and looks for calls that open addresses or start processes,
// exempting ui/links.cpp. The first fixes the rules of the gate, the second ties the rest of the
// program to using it.
class LinkGateTest : public QObject {
    Q_OBJECT
  private slots:
    void onlyWebAddressesOpen_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http with query")
            << "http://127.0.0.1:18080/soft/lnl/pay/zfb/order.asp?no=LNL1" << true;
        QTest::newRow("https, mixed case") << "HtTpS://pay.example.test/a" << true;
        QTest::newRow("blanks around") << "  https://pay.example.test/  " << true;
        // The brackets keep the colons of the address apart from the one before the port.
        QTest::newRow("ipv6 host") << "http://[::1]:8080/" << true;
        QTest::newRow("file") << "file:///home/agent/.ssh/id_rsa" << false;
        QTest::newRow("file with host") << "file://host/etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(document.cookie)" << false;
        QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
        QTest::newRow("mailto") << "mailto:x@example.test" << false;
        QTest::newRow("ftp") << "ftp://example.test/x" << false;
        QTest::newRow("smb") << "smb://server/share" << false;
        QTest::newRow("ssh") << "ssh://root@example.test" << false;
        QTest::newRow("desktop handler") << "x-scheme-handler://run" << false;
        QTest::newRow("view-source") << "view-source:http://example.test/" << false;
        QTest::newRow("program path") << "/usr/bin/xterm" << false;
        QTest::newRow("relative path") << "../../bin/sh" << false;
        QTest::newRow("windows share") << "\\\\server\\share\\x.exe" << false;
        QTest::newRow("drive path") << "C:\\Windows\\system32\\calc.exe" << false;
        QTest::newRow("scheme only") << "http:" << false;
        // Three slashes leave the host empty and make /etc/passwd the path, so the right scheme
        // alone is not enough.
        QTest::newRow("no host") << "http:///etc/passwd" << false;
        QTest::newRow("http then file") << "http:file:///etc/passwd" << false;
        QTest::newRow("blank in scheme") << "ht tp://example.test/" << false;
        // The part before the line break would be accepted by itself; the text has to be refused
        // as a whole.
        QTest::newRow("line break") << "http://example.test/\nfile:///etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesOpen() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        testing_support::LinkRecorder browser;
        QCOMPARE(ui::OpenLink(address), opens);
        // One address for an accepted row, none for a refused one. A failed comparison leaves the
        // function, so front() below has an element to return.
        QCOMPARE(browser.opened.size(), opens ? 1u : 0u);
        if (opens) {
            const QString scheme = browser.opened.front().scheme();
            QVERIFY(scheme == "http" || scheme == "https");
            QVERIFY(!browser.opened.front().host().isEmpty());
        }
    }

    // The gate is the only way out: no other source hands an address to the desktop or starts a
    // process.
    void noOtherWayToTheDesktop() {
        // The \b keeps longer names such as filesystem( from matching, and the \( asks for a call,
        // so the bare word system passes. exec[lv]p?e? covers execl, execvp, execve and their kin.
        const QRegularExpression ways(
            R"(QDesktopServices|openUrl|QProcess|xdg-open|\bsystem\s*\(|\bpopen\s*\(|\bexec[lv]p?e?\s*\(|posix_spawn)");
        int files = 0;
        QDirIterator it(LNLDL_SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            // Counted above but not searched, as this is the one place allowed to reach the
            // desktop.
            if (path.endsWith("/src/ui/links.cpp")) continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Code only: comments may well speak of the system.
            const QString text = QString::fromUtf8(file.readAll()).remove(QRegularExpression("//[^\n]*"));
            const auto found = ways.match(text);
            QVERIFY2(!found.hasMatch(), qPrintable(path + ": " + found.captured()));
        }
        // A wrong folder would yield no files and therefore no findings; this lower limit turns
        // such an empty scan into a failure.
        QVERIFY(files > 50);
    }
};

QTEST_MAIN(LinkGateTest)
#include "link_gate_test.moc"
