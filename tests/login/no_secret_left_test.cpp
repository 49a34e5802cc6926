// The password, its digest and the digest's short form never land in a file the program writes or in
// its output: a login that fails, one that succeeds with the account remembered, and the remember
// toggle, with standard output and standard error caught; then every file of the data folder and
// all that was printed are searched for each form of each password typed.
#include <unistd.h>
#include <QApplication>
#include <QDirIterator>
#include <QInputMethodEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>

#include "core/digest.h"
#include "core/gbk.h"
#include "core/http/request.h"
#include "core/ini_file.h"
#include "core/session.h"
#include "login/login_window.h"
#include "mainwindow/main_window.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "ui/message_box_window.h"

using testing_support::Control;

namespace {

// Standard output and standard error go to a file while it lives.
class CaughtOutput {
  public:
    CaughtOutput() {
        file_.open();
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut_ = dup(STDOUT_FILENO);
        savedErr_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDOUT_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    // Left early (a check failed inside): what was caught is shown after all.
    ~CaughtOutput() {
        if (savedOut_ < 0) return;
        const QByteArray text = Release();
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    }
    // Ends the catch and gives what was printed.
    QByteArray Release() {
        if (savedOut_ >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(savedOut_, STDOUT_FILENO);
            dup2(savedErr_, STDERR_FILENO);
            close(savedOut_);
            close(savedErr_);
            savedOut_ = savedErr_ = -1;
        }
        file_.seek(0);
        return file_.readAll();
    }

  private:
    QTemporaryFile file_;
    int savedOut_ = -1, savedErr_ = -1;
};

// Every form a password could be written in.
QList<QByteArray> FormsOf(const QString& password) {
    const std::string utf8 = password.toStdString();
    const QByteArray digest = QByteArray::fromStdString(core::Md5Hex(utf8));
    return {QByteArray::fromStdString(utf8),
            QByteArray::fromStdString(core::Utf8ToGbk(utf8)),
            digest,
            digest.toUpper(),
            QByteArray::fromStdString(core::ShortMd5(utf8)),
            QByteArray::fromHex(digest)};
}

}  // namespace

class NoSecretLeftTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }

    void noPasswordInFilesOrOutput() {
        core::http::ClearCookieStore();
        core::Session state;
        testing_support::TestSettings test(service_.base());
        const QString wrong = "错误密码Wrong-1";
        std::unique_ptr<mainwindow::MainWindow> mainWindow;
        int opened = 0;
        QByteArray printed;
        {
            CaughtOutput output;
            QPointer<login::LoginWindow> window = new login::LoginWindow(state, test.settings, [&] {
                ++opened;
                mainWindow = mainwindow::MainWindow::Create(state, test.settings);
                if (mainWindow) mainWindow->show();
            });
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::mouseClick(Control<QLineEdit>(window, "编辑框_账号"), Qt::LeftButton);
            Type(Control<QLineEdit>(window, "编辑框_账号"), service_.account());
            // Flipped twice: written at once both times, the account remembered in the end.
            QTest::mouseClick(Control<QWidget>(window, "图片框_编辑框提示"), Qt::LeftButton);
            QTest::mouseClick(Control<QWidget>(window, "图片框_编辑框提示"), Qt::LeftButton);
            Type(Control<QLineEdit>(window, "编辑框_密码"), wrong);
            QTest::mouseClick(Control<QPushButton>(window, "按钮EX_登录代理"), Qt::LeftButton);
            QVERIFY(ui::MessageBoxWindow::Instance());
            ui::MessageBoxWindow::Instance()->close();
            Control<QLineEdit>(window, "编辑框_密码")->clear();
            Type(Control<QLineEdit>(window, "编辑框_密码"), service_.password());
            QTest::mouseClick(Control<QPushButton>(window, "按钮EX_登录代理"), Qt::LeftButton);
            QTRY_VERIFY(!window);
            printed = output.Release();
        }
        QCOMPARE(opened, 1);
        QCOMPARE(QString::fromStdString(
                     core::IniFile(test.settings.DataFile("lnldl.ini").toStdString()).ReadText("pz", "user")),
                 service_.account());
        mainWindow.reset();

        bool accountSeen = false;  // the search looks where the account was written
        QDirIterator it(test.dataDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            accountSeen |= bytes.contains(core::Utf8ToGbk(service_.account().toStdString()).c_str());
            for (const QString& password : {wrong, service_.password()}) {
                for (const QByteArray& form : FormsOf(password)) {
                    QVERIFY2(!bytes.contains(form), qPrintable(path + " holds a form of a password"));
                }
            }
        }
        QVERIFY(accountSeen);
        for (const QString& password : {wrong, service_.password()}) {
            for (const QByteArray& form : FormsOf(password)) {
                QVERIFY2(!printed.contains(form), "the output holds a form of a password");
            }
        }
    }

  private:
    static void Type(QLineEdit* edit, const QString& text) { testing_support::TypeText(edit, text); }

    testing_support::LocalService service_;
};

QTEST_MAIN(NoSecretLeftTest)
#include "no_secret_left_test.moc"
