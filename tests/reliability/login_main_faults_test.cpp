// A failing service through the login and the main window: the login, the user list in both of
// its queries, the region items of the kind box and the online check, each under every fault of
// the table; and a service that stops while the client runs, at the login and later.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/http/request.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "fault_table.h"
#include "login/login_window.h"
#include "mainwindow/kind_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/user_list_rows.h"
#include "paged_list_scenario.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "testing/logged_in_main_window.h"
#include "ui/message_box_window.h"

using reliability::Outcome;
using testing_support::Control;

namespace {

using reliability::CheckShownReply;
using reliability::kRequestTimeoutMs;
using reliability::WaitForWorkers;

class LoginScenario : public reliability::Scenario {
  public:
    LoginScenario(const testing_support::LocalService& service, ui::Settings& settings,
                  core::Session& session)
        : account_(service.account()),
          password_(service.password()),
          settings_(settings),
          session_(session) {}
    ~LoginScenario() override { delete window_.data(); }

    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/login.asp"}; }
    void Open() override {
        core::http::ClearCookieStore();
        window_ = new login::LoginWindow(session_, settings_, [this] { ++opened_; });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        Account()->setText(account_);
        Password()->setText(password_);
    }
    void Act() override {
        QTest::mouseClick(Control<QPushButton>(window_, "按钮EX_登录代理"), Qt::LeftButton);
    }
    void CheckFailed(Outcome outcome) override {
        QCOMPARE(opened_, 0);
        QVERIFY(window_ && window_->isVisible());
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("提示"));
        CheckShownReply(box->content(), outcome);
        // What was typed stays for another attempt.
        QCOMPARE(Account()->text(), account_);
        QCOMPARE(Password()->text(), password_);
    }
    void CheckAnswered() override {
        QCOMPARE(opened_, 1);
        QTRY_VERIFY(!window_);
        QCOMPARE(session_.agentName, std::string("daili001"));
    }
    void PointAt(const std::string& base) override { settings_.baseAddress = base; }

  private:
    QLineEdit* Account() const { return Control<QLineEdit>(window_, "编辑框_账号"); }
    QLineEdit* Password() const { return Control<QLineEdit>(window_, "编辑框_密码"); }

    const QString account_, password_;
    ui::Settings& settings_;
    core::Session& session_;
    QPointer<login::LoginWindow> window_;
    int opened_ = 0;
};

// The main window as the login opens it, logged in, with its own timers held so that only the
// action under test talks to the service.
std::unique_ptr<mainwindow::MainWindow> OpenMainWindow(const testing_support::LocalService& service,
                                                       const ui::Settings& settings, core::Session& session) {
    auto window = testing_support::OpenMainWindow(service, session, settings, nullptr);
    if (!window) return nullptr;
    window->UserList().timer().Stop();
    Control<ui::OneShotTimer>(window.get(), "时钟_在线")->Stop();
    return window;
}

// What the main window scenarios share: the agent logged in, the window with its timers held, so
// that only the action under test talks to the service.
class MainWindowScenario : public reliability::Scenario {
  public:
    MainWindowScenario(const testing_support::LocalService& service, ui::Settings& settings,
                       core::Session& session)
        : service_(service), settings_(settings), session_(session) {}

    // The address of the settings (a window created now) and of the session (the window that runs).
    void PointAt(const std::string& base) override {
        settings_.baseAddress = base;
        session_.baseAddress = base;
    }

  protected:
    void Create() {
        window_ = OpenMainWindow(service_, settings_, session_);
        QVERIFY(window_);
    }
    QComboBox* Kinds() const { return Control<QComboBox>(window_.get(), "组合框EX_持仓账户列表"); }
    ui::OneShotTimer* Timer(const char* name) const { return Control<ui::OneShotTimer>(window_.get(), name); }

    const testing_support::LocalService& service_;
    ui::Settings& settings_;
    core::Session& session_;
    std::unique_ptr<mainwindow::MainWindow> window_;
};

// The region items of the kind box, fetched when the window opens (cxqy.asp). A window that
// opened while the service failed gets them with the next refresh.
class RegionItemsScenario : public MainWindowScenario {
  public:
    using MainWindowScenario::MainWindowScenario;

    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/cxqy.asp"}; }
    void Open() override { QVERIFY(testing_support::LogIn(service_)); }
    void Act() override {
        if (!window_) {
            Create();
        } else {
            // The toolbar's 刷新(F5).
            QTest::mouseClick(Control<QAbstractButton>(window_.get(), "按钮_工具条_3"), Qt::LeftButton);
            window_->UserList().timer().Stop();
        }
        WaitForWorkers();
    }
    void CheckFailed(Outcome outcome) override {
        QVERIFY(window_->isVisible());
        if (outcome == Outcome::Garbled) {
            // The names as they came, the first one with the odd bytes before it.
            QCOMPARE(Kinds()->count(), mainwindow::kFixedKindItems + 11);
            QVERIFY(reliability::IsGarbledText(Kinds()->itemText(mainwindow::kFixedKindItems)));
            return;
        }
        QCOMPARE(Kinds()->count(), mainwindow::kFixedKindItems);  // the four fixed kinds stay
    }
    // (Names that came garbled stay as they came: the names are fetched again only while none came.)
    void CheckAnswered() override { QTRY_COMPARE(Kinds()->count(), mainwindow::kFixedKindItems + 11); }
};

// The online check (dqxx.asp) on its worker thread: a failed check reads as no news, so the badge
// keeps its text and the next check comes in a minute.
class OnlineCheckScenario : public MainWindowScenario {
  public:
    using MainWindowScenario::MainWindowScenario;

    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/dqxx.asp"}; }
    void Open() override {
        Create();
        if (QTest::currentTestFailed()) return;
        Act();
        shown_ = window_->Badge()->text();
        QCOMPARE(shown_, QString::number(Unread()));
        QVERIFY(Unread() >= 2);
        // One message read elsewhere: a check that gets through shows the new count.
        QVERIFY(
            core::protocol::ReadBars(core::protocol::Send(core::protocol::NextUnreadMessage(service_.base())))
                .size() > 3);
    }
    // The timer's tick now; it is armed again when the check has come back.
    void Act() override {
        Timer("时钟_在线")->Arm(1);
        QTRY_VERIFY_WITH_TIMEOUT(Timer("时钟_在线")->period() > 1, kRequestTimeoutMs);
    }
    void CheckFailed(Outcome) override {
        QCOMPARE(window_->Badge()->text(), shown_);
        QCOMPARE(Timer("时钟_在线")->period(), 60000);
        QVERIFY(!ui::MessageBoxWindow::Instance() || !ui::MessageBoxWindow::Instance()->isVisible());
    }
    void CheckAnswered() override {
        QCOMPARE(window_->Badge()->text(), QString::number(Unread()));
        QCOMPARE(Timer("时钟_在线")->period(), 60000);
    }

  private:
    long Unread() const {
        return core::protocol::ReadInteger(
            core::protocol::Send(core::protocol::UnreadCount(service_.base())));
    }
    QString shown_;
};

}  // namespace

class LoginAndMainWindowFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }
    void init() {
        QVERIFY(service_.Running() || service_.Start());
        QVERIFY(service_.Reset());
        core::http::ClearCookieStore();
        session_ = core::Session{};
        test_ = std::make_unique<testing_support::TestSettings>(service_.base());
    }
    void cleanup() {
        scenario_.reset();  // before the window it may drive
        main_.reset();
        delete ui::MessageBoxWindow::Instance();
        test_.reset();
    }

    void everyFault_data() {
        reliability::AddRows({"LoginWindow", "MainWindow user list", "MainWindow regional list",
                              "MainWindow region items", "MainWindow online check"});
    }
    void everyFault() {
        reliability::RunFetchedRow(service_, scenario_,
                                   [this](const QString& window) { return Make(window); });
    }

    // The service stops before the login, comes back, and stops again while the main window runs:
    // the login and every later request fail with the agent told so, and all works again once it is back.
    void serviceStopsAtTheLoginAndLater() {
        LoginScenario login(service_, test_->settings, session_);
        login.Open();
        QCOMPARE(service_.Stop(), 0);
        login.Act();
        login.CheckFailed(Outcome::NoReply);
        if (QTest::currentTestFailed()) return;

        QVERIFY(service_.Start());
        login.PointAt(service_.base());
        // The next attempt logs in; the main window opens as the login opens it.
        login.Act();
        login.CheckAnswered();
        if (QTest::currentTestFailed()) return;
        main_ = mainwindow::MainWindow::Create(session_, test_->settings);
        QVERIFY(main_);
        main_->show();
        main_->SetSoundPlayer([](ui::Sound) {});
        QTRY_VERIFY_WITH_TIMEOUT(main_->UserGrid()->RowCount() > 0, 10000);
        auto* online = Control<ui::OneShotTimer>(main_.get(), "时钟_在线");
        online->Arm(1);
        QTRY_COMPARE_WITH_TIMEOUT(online->period(), 60000, kRequestTimeoutMs);
        const QString badge = main_->Badge()->text();
        QVERIFY(!badge.isEmpty());

        // Gone again while the agent works.
        QCOMPARE(service_.Stop(), 0);
        online->Arm(1);
        QTRY_COMPARE_WITH_TIMEOUT(online->period(), 60000, kRequestTimeoutMs);
        QCOMPARE(main_->Badge()->text(), badge);
        main_->UserList().Reload(0);
        QTRY_VERIFY_WITH_TIMEOUT(!main_->UserList().Loading(), kRequestTimeoutMs);
        QCOMPARE(main_->UserGrid()->RowCount(), 0);
        QCOMPARE(Control<QLabel>(main_.get(), "标签EX_页数")->text(), QString("0/0"));
        QVERIFY(main_->isVisible());

        // Back (on an address of its own, with the agent logged in again): the list comes back.
        QVERIFY(service_.Start());
        QVERIFY(testing_support::LogIn(service_));
        session_.baseAddress = service_.base();
        main_->UserList().Reload(0);
        QTRY_VERIFY_WITH_TIMEOUT(!main_->UserList().Loading(), kRequestTimeoutMs);
        QVERIFY(main_->UserGrid()->RowCount() > 0);
        QCOMPARE(Control<QLabel>(main_.get(), "标签EX_页数")->text(), QString("1/3"));
    }

  private:
    std::unique_ptr<reliability::Scenario> Make(const QString& window) {
        if (window == "LoginWindow")
            return std::make_unique<LoginScenario>(service_, test_->settings, session_);
        // The recommended users, or the regional agents whose page label stays when no list comes.
        if (window == "MainWindow user list" || window == "MainWindow regional list") {
            const bool regional = window == "MainWindow regional list";
            return std::make_unique<reliability::PagedListScenario>(
                reliability::PagedListScenario::Design{
                    .pages = {regional ? "soft/lnl/lnldl/qydl.asp" : "soft/lnl/lnldl/xjdl.asp"},
                    .textColumn = mainwindow::kAccountColumn,
                    .keepsPageLabel = regional,
                    .numberColumn = mainwindow::kNumberColumn},
                [this, regional]() -> ui::PagedList* {
                    main_ = OpenMainWindow(service_, test_->settings, session_);
                    if (!main_) return nullptr;
                    if (regional)
                        Control<QComboBox>(main_.get(), "组合框EX_持仓账户列表")
                            ->setCurrentIndex(mainwindow::kFixedKindItems - 1);  // "区域代理"
                    return &main_->UserList();
                },
                [this](const std::string& base) { session_.baseAddress = base; });
        }
        if (window == "MainWindow region items")
            return std::make_unique<RegionItemsScenario>(service_, test_->settings, session_);
        if (window == "MainWindow online check")
            return std::make_unique<OnlineCheckScenario>(service_, test_->settings, session_);
        return nullptr;
    }

    testing_support::LocalService service_;
    core::Session session_;
    std::unique_ptr<testing_support::TestSettings> test_;
    std::unique_ptr<reliability::Scenario> scenario_;
    std::unique_ptr<mainwindow::MainWindow> main_;
};

QTEST_MAIN(LoginAndMainWindowFaultsTest)
#include "login_main_faults_test.moc"
