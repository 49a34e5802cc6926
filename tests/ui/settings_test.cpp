// Settings file, command line, the trailing "/" of the base address, and the link gate.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "testing/gui_test_support.h"
#include "ui/links.h"
#include "ui/settings.h"

// Checks the settings from their sources inwards: defaults, then the file over them, then the
// command line over both, and apart from these which addresses may be opened. Files are written
// only in temporary directories, so the user's own settings play no part.
class SettingsTest : public QObject {
    Q_OBJECT
  private slots:
    // A slash is added only where it is lacking, never doubled; an empty address becomes a lone
    // "/".
    void baseAddressEndsInSlash_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("without") << "http://h:1/svc"
                                 << "http://h:1/svc/";
        QTest::newRow("with") << "http://h:1/svc/"
                              << "http://h:1/svc/";
        QTest::newRow("empty") << ""
                               << "/";
    }
    void baseAddressEndsInSlash() {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(ui::WithTrailingSlash(given.toStdString())), expected);
    }

    void missingFileGivesDefaults() {
        QTemporaryDir dir;
        // The directory is new and empty, so this name does not exist, and loading must still give
        // usable values.
        const ui::Settings settings = ui::LoadSettings(dir.filePath("none.conf"));
        QCOMPARE(settings.baseAddress, std::string("http://127.0.0.1:18080/"));
        // Only the ending is compared, as the path before it is not fixed by the test.
        QVERIFY(settings.dataDirectory.endsWith("/lnldl"));
        QCOMPARE(settings.adminRecipientId, std::string("300989062c94833f"));
    }

    void fileOverridesDefaults() {
        QTemporaryDir dir;
        {
            // The inner block matters: QSettings writes its values out when it is destroyed, so
            // the file is complete on disk before LoadSettings() opens it.
            QSettings file(dir.filePath("lnldl.conf"), QSettings::IniFormat);
            file.setValue("base_url", "http://example.test/agent");
            file.setValue("admin_recipient_id", "0123456789abcdef");
            // The two trailing slashes are treated in opposite ways: the base address above lacks
            // one and gains it, while this directory has one and loses it. DataFile() then joins
            // with a single slash.
            file.setValue("data_dir", dir.filePath("data/"));
        }
        const ui::Settings settings = ui::LoadSettings(dir.filePath("lnldl.conf"));
        QCOMPARE(settings.baseAddress, std::string("http://example.test/agent/"));
        QCOMPARE(settings.adminRecipientId, std::string("0123456789abcdef"));
        QCOMPARE(settings.dataDirectory, dir.filePath("data"));
        QCOMPARE(settings.DataFile("lnldl.ini"), dir.filePath("data/lnldl.ini"));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("dataDir");
        // The action travels as an int because a test data column needs a type known to Qt's
        // meta-type system, which a plain enum is not without being declared.
        const int run = int(ui::CommandLineAction::Run);
        QTest::newRow("nothing") << QStringList{"lnldl"} << run << "http://conf/"
                                 << "/conf";
        // Values from the command line are normalized like those from the file: the address gains
        // its slash and the directory loses it.
        QTest::newRow("base and data, separate values")
            << QStringList{"lnldl", "--base-url", "http://127.0.0.1:5/x", "--data-dir", "/tmp/d/"} << run
            << "http://127.0.0.1:5/x/"
            << "/tmp/d";
        QTest::newRow("joined values")
            << QStringList{"lnldl", "--base-url=http://a/", "--data-dir=/tmp/e"} << run << "http://a/"
            << "/tmp/e";
        // Options meant for Qt itself must not count as unknown, or the program could not be
        // started with a chosen platform plugin.
        QTest::newRow("qt options pass")
            << QStringList{"lnldl", "-platform", "offscreen"} << run << "http://conf/"
            << "/conf";
        QTest::newRow("help") << QStringList{"lnldl", "--help"} << int(ui::CommandLineAction::ShowHelp)
                              << "http://conf/"
                              << "/conf";
        QTest::newRow("version") << QStringList{"lnldl", "--version"}
                                 << int(ui::CommandLineAction::ShowVersion) << "http://conf/"
                                 << "/conf";
        QTest::newRow("unknown") << QStringList{"lnldl", "--bogus"} << int(ui::CommandLineAction::Error)
                                 << "http://conf/"
                                 << "/conf";
        // The option comes last with nothing after it: an error, and the address stays as it was.
        QTest::newRow("missing value")
            << QStringList{"lnldl", "--base-url"} << int(ui::CommandLineAction::Error) << "http://conf/"
            << "/conf";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, base);
        QFETCH(QString, dataDir);
        ui::Settings settings;
        settings.baseAddress = "http://conf/";
        settings.dataDirectory = "/conf";
        // Changes the settings in place, and only for the options given.
        const ui::CommandLineResult result = ui::ApplyCommandLine(arguments, settings);
        QCOMPARE(int(result.action), action);
        // Help, version and errors each need a text to show, so an empty message is wrong for all
        // three.
        if (action != int(ui::CommandLineAction::Run)) QVERIFY(!result.message.isEmpty());
        QCOMPARE(QString::fromStdString(settings.baseAddress), base);
        QCOMPARE(settings.dataDirectory, dataDir);
    }

    void linkGate_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << "http://127.0.0.1:18080/list.asp?classid=26" << true;
        QTest::newRow("https upper case") << "HTTPS://pay.example.test/a" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("no host") << "http:///x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void linkGate() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        // Has to exist before OpenLink() is called, so that it can record what would be opened.
        testing_support::LinkRecorder browser;
        QCOMPARE(ui::OpenLink(address, this, {}), opens);
        // Checked besides the return value: a refused address must not only give false but also
        // never be passed on.
        QCOMPARE(browser.opened.size(), opens ? 1u : 0u);
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
