// LoginWindow against the local service: the remembered account, the keys, the login and its
// failures, and the session the login leaves behind.
#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/digest.h"
#include "core/http/request.h"
#include "core/ini_file.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "login/login_window.h"
#include "mainwindow/main_window.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"

using testing_support::Control;

class LoginWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        const auto name = testing_support::StartAndLogIn(service_);
        QVERIFY(name);
        agentName_ = QString::fromStdString(*name);
    }

    void init() {
        // The login in initTestCase leaves a session cookie in this process, so the store is
        // emptied before each test.
        core::http::ClearCookieStore();
        state_ = core::Session{};
        test_ = std::make_unique<testing_support::TestSettings>(service_.base());
        opened_ = 0;
    }
    void cleanup() {
        // After a successful login the window is already gone and the pointer reads null, which
        // delete accepts. Both windows were built with test_->settings, so they go before test_.
        delete window_.data();
        mainWindow_.reset();
        test_.reset();
    }

    void firstStartShowsTheHintAsAPlaceholder() {
        Open();
        QCOMPARE(Account()->placeholderText(), QString("请输入澜鹭账号/手机号"));
        QCOMPARE(Account()->text(), QString());
        QCOMPARE(Toggle()->picture(), QString(":/lnldl/images/remember_on.png"));
        QCOMPARE(Password()->echoMode(), QLineEdit::Password);
        // No account remembered: the keyboard starts in the account box.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Account()));
        // Focus going through the box by keyboard never puts the hint into it.
        Press(Qt::Key_Tab);
        QTRY_VERIFY(Password()->hasFocus());
        Press(Qt::Key_Backtab);
        QTRY_VERIFY(Account()->hasFocus());
        QCOMPARE(Account()->text(), QString());
    }

    // The keys go wherever the focus is, as a new agent's do, from the window's first focus on.
    void keyboardAloneSendsOnlyWhatWasTyped_data() {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("first start") << false;
        QTest::newRow("account remembered") << true;
    }
    void keyboardAloneSendsOnlyWhatWasTyped() {
        QFETCH(bool, remembered);
        if (remembered) Ini().WriteText("pz", "user", service_.account().toStdString());
        Open();
        if (!remembered) {
            QTRY_VERIFY(Account()->hasFocus());
            Keys(service_.account());
            QCOMPARE(Account()->text(), service_.account());
            Press(Qt::Key_Tab);
        }
        QTRY_VERIFY(Password()->hasFocus());
        Keys(service_.password());
        Press(Qt::Key_Return);
        QCOMPARE(opened_, 1);
        const QString expected = "username=" + service_.account() + "&password=" +
                                 QString::fromStdString(core::Md5Hex(service_.password().toStdString()));
        QCOMPARE(LastBody("soft/lnl/lnldl/login.asp"), expected);
    }
    void everyActingControlIsNamed() {
        Open();
        const QStringList unnamed = testing_support::UnnamedControls(window_);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QCOMPARE(Toggle()->accessibleName(), QString("记住账号"));
    }

    void rememberedAccountIsShownMasked() {
        // No jzuser is written here, and the account is still shown: remembering is on unless the
        // key holds "f".
        Ini().WriteText("pz", "user", "13800138000");
        Open();
        QCOMPARE(Account()->text(), QString("138******00"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Password()));
    }

    void notRememberedShowsTheHint() {
        Ini().WriteText("pz", "jzuser", "f");
        Ini().WriteText("pz", "user", "13800138000");
        Open();
        QCOMPARE(Account()->text(), QString());
        QCOMPARE(Account()->placeholderText(), QString("请输入澜鹭账号/手机号"));
        QTRY_VERIFY(Account()->hasFocus());
        QCOMPARE(Toggle()->picture(), QString(":/lnldl/images/remember_off.png"));
    }

    void toggleWritesAtOnce() {
        Ini().WriteText("pz", "user", "kept");
        Open();
        QTest::mouseClick(Toggle(), Qt::LeftButton);
        QCOMPARE(Ini().ReadText("pz", "jzuser"), std::string("f"));
        QCOMPARE(Ini().ReadText("pz", "user"), std::string("kept"));  // until the next success
        QTest::mouseClick(Toggle(), Qt::LeftButton);
        // Switched on again, jzuser reads as empty, the state that counts as remembering. Off is
        // the value that gets written out.
        QCOMPARE(Ini().ReadText("pz", "jzuser"), std::string());
        QCOMPARE(Toggle()->picture(), QString(":/lnldl/images/remember_on.png"));
    }

    void enterAndTabMoveToThePassword_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("tab") << int(Qt::Key_Tab);
    }
    void enterAndTabMoveToThePassword() {
        QFETCH(int, key);
        Open();
        Account()->setFocus();
        QTRY_VERIFY(Account()->hasFocus());
        QTest::keyClick(Account(), Qt::Key(key));
        QTRY_VERIFY(Password()->hasFocus());
        // Enter in the account box moves the focus and does not try to log in.
        QCOMPARE(opened_, 0);
    }

    void incompleteFieldsWarn_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::newRow("no account") << ""
                                    << "x";
        QTest::newRow("no password") << "agent"
                                     << "";
    }
    void incompleteFieldsWarn() {
        QFETCH(QString, account);
        QFETCH(QString, password);
        Open();
        ui::ScriptedSystemMessages boxes;
        // setText replaces the hint without a click, so the empty row really leaves the box empty
        // instead of holding the hint text.
        Account()->setText(account);
        Password()->setText(password);
        Click("按钮EX_登录代理");
        QCOMPARE(boxes.shown.size(), 1u);
        QCOMPARE(boxes.shown[0].title, QString("警告"));
        QCOMPARE(boxes.shown[0].text, QString("账号密码信息不完整"));
        QCOMPARE(boxes.shown[0].icon, QMessageBox::Warning);
        // The warning comes as a system message box, recorded in boxes, and not as the program's
        // own MessageBoxWindow that the service's answers use.
        QVERIFY(!ui::MessageBoxWindow::Instance());
        // Enter in an empty password box does nothing at all.
        Password()->clear();
        QTest::keyClick(Password(), Qt::Key_Return);
        QCOMPARE(boxes.shown.size(), 1u);
    }

    void wrongPasswordShowsTheServiceText() {
        Open();
        Type(Account(), service_.account());
        Password()->setText("wrong-password");
        QTest::keyClick(Password(), Qt::Key_Return);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box);
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), QString("账号或密码错误，请重新输入"));
        QCOMPARE(box->parentWidget(), window_.data());
        QVERIFY(window_->isVisible());
        QCOMPARE(Account()->text(), service_.account());  // what was typed stays
        QCOMPARE(opened_, 0);
    }

    void anUntouchedAccountBoxIsEmptyAndNothingIsSent() {
        QVERIFY(service_.ClearRequestCounts());
        Open();
        ui::ScriptedSystemMessages boxes;
        QTRY_VERIFY(Account()->hasFocus());
        Press(Qt::Key_Tab);
        Keys(service_.password());
        Press(Qt::Key_Return);
        // Enter needs a password only; the login then finds the account missing.
        QCOMPARE(boxes.shown.size(), 1u);
        QCOMPARE(boxes.shown[0].text, QString("账号密码信息不完整"));
        QCOMPARE(service_.Requests("soft/lnl/lnldl/login.asp"), 0L);
        QCOMPARE(opened_, 0);
    }

    void unreachableServiceSaysNoAnswerCame() {
        // Swapped before Open, while no window holds the settings made by init, so the window is
        // built with the unreachable address from the start.
        test_ = std::make_unique<testing_support::TestSettings>(testing_support::UnreachableBase());
        Open();
        Account()->setText("13800138000");
        Password()->setText("secret");
        Click("按钮EX_登录代理");
        QVERIFY(ui::MessageBoxWindow::Instance());
        QCOMPARE(ui::MessageBoxWindow::Instance()->title(), QString("提示"));
        QCOMPARE(ui::MessageBoxWindow::Instance()->content(),
                 QString("没有收到服务器的应答，请检查网络后重试。"));
    }

    void successRemembersTheAccountAndOpensTheMainWindow() {
        const auto myInfo = [this] {
            return core::protocol::ReadRecord(
                core::protocol::SendDetailed(core::protocol::MyInfo(service_.base())), 4);
        };
        QCOMPARE(myInfo().message, std::string("请先登录"));  // no session yet
        Open();
        // Typed as an input method commits it: the box takes Chinese this way too.
        Type(Account(), service_.account());
        Type(Password(), service_.password());
        Click("按钮EX_登录代理");
        QCOMPARE(opened_, 1);
        QVERIFY(mainWindow_ && mainWindow_->isVisible());
        QCOMPARE(mainWindow_->windowTitle(), QString("澜鹭代理系统"));
        QCOMPARE(QString::fromStdString(state_.agentName), agentName_);
        QCOMPARE(QString::fromStdString(Ini().ReadText("pz", "user")), service_.account());
        QTRY_VERIFY(!window_);  // destroyed

        // The session cookie of the login identifies the agent on the next request.
        QVERIFY(myInfo().HasValue());
    }

    void maskedAccountSendsTheStoredOne_data() {
        QTest::addColumn<QString>("boxText");
        QTest::newRow("as shown") << "";
        // One star is enough for the text to count as masked: "1*" is no account, yet the login
        // goes through with the stored one.
        QTest::newRow("edited, a star left") << "1*";
    }
    void maskedAccountSendsTheStoredOne() {
        QFETCH(QString, boxText);
        Ini().WriteText("pz", "user", service_.account().toStdString());
        Open();
        QVERIFY(Account()->text().contains("******"));
        // An empty boxText leaves the masked text as the window showed it.
        if (!boxText.isEmpty()) Account()->setText(boxText);
        Password()->setText(service_.password());
        Click("按钮EX_登录代理");
        QCOMPARE(opened_, 1);
        QCOMPARE(QString::fromStdString(Ini().ReadText("pz", "user")), service_.account());  // unchanged
    }

    void toggleOffEmptiesTheAccountAfterSuccess() {
        Ini().WriteText("pz", "user", service_.account().toStdString());
        Open();
        // The box still holds the masked text after the toggle, so the login goes out with the
        // stored account, and the success then empties user.
        QTest::mouseClick(Toggle(), Qt::LeftButton);
        Password()->setText(service_.password());
        Click("按钮EX_登录代理");
        QCOMPARE(opened_, 1);
        QCOMPARE(Ini().ReadText("pz", "jzuser"), std::string("f"));
        QCOMPARE(Ini().ReadText("pz", "user"), std::string());
    }

  private:
    void Open() {
        window_ = new login::LoginWindow(state_, test_->settings, [this] {
            ++opened_;
            QVERIFY(!window_->isVisible());  // hidden before the main window comes
            mainWindow_ = mainwindow::MainWindow::Create(state_, test_->settings);
            if (mainWindow_) mainWindow_->show();
        });
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }
    // The body of the last request to `page` as the service received it.
    QString LastBody(const std::string& page) const {
        return QString::fromStdString(
            core::http::Request(service_.base() + "__admin/last_body?path=" + page));
    }
    core::IniFile Ini() const { return core::IniFile(test_->settings.DataFile("lnldl.ini").toStdString()); }
    QLineEdit* Account() const { return Control<QLineEdit>(window_, "编辑框_账号"); }
    QLineEdit* Password() const { return Control<QLineEdit>(window_, "编辑框_密码"); }
    ui::PictureBox* Toggle() const { return Control<ui::PictureBox>(window_, "图片框_编辑框提示"); }
    void Click(const char* button) const {
        QTest::mouseClick(Control<QPushButton>(window_, button), Qt::LeftButton);
    }
    static void Type(QLineEdit* edit, const QString& text) { testing_support::TypeText(edit, text); }
    // Keys as a hand gives them: to whichever control has the focus.
    static void Press(Qt::Key key) { QTest::keyClick(static_cast<QWidget*>(nullptr), key); }
    static void Keys(const QString& text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); }

    testing_support::LocalService service_;
    QString agentName_;
    core::Session state_;
    std::unique_ptr<testing_support::TestSettings> test_;
    // A QPointer, because the window is destroyed after a successful login without the test
    // deleting it.
    QPointer<login::LoginWindow> window_;
    std::unique_ptr<mainwindow::MainWindow> mainWindow_;
    int opened_ = 0;
};

QTEST_MAIN(LoginWindowTest)
#include "login_window_test.moc"
