// The run against a service that forgets its session (it restarted, or dropped its sessions): the
// login window of the run's start, the main window it opens, and what the agent sees afterwards.
// The list comes back after F5, 个人中心's refresh shows what the service holds, a change is sent
// once and the agent told, requests at the same moment cost one login, and a login again that
// fails brings the login window back with the account and the reason.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <thread>

#include "app/login_flow.h"
#include "core/http/request.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "core/protocol/replies.h"
#include "core/protocol/session_renewal.h"
#include "finance/follow_remark_window.h"
#include "finance/my_info_labels.h"
#include "finance/my_info_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/user_list_rows.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/named_controls.h"
#include "testing/program_window_list.h"
#include "ui/loading_picture.h"
#include "ui/message_box_window.h"
#include "ui/one_shot_timer.h"
#include "ui/system_message_box.h"

using testing_support::Control;

namespace {

// Drives the login flow and its windows against a local service, takes the session away, and
// compares what the windows show with how often a page was asked for. A login and a list load come
// before each test and the counts are cleared after them, so a login page count of one is the
// automatic login again. The service is shared by the tests, while settings and flow are made
// anew. Deferred loads are armed with a delay of 0 and then waited for, so the tests need not sit
// out the usual delay.
const std::string kLoginPage = "soft/lnl/lnldl/login.asp";
const std::string kRemarkPage = "soft/lnl/lnldl/bzdl.asp";

}  // namespace

class SessionRenewalTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }

    void init() {
        QVERIFY(service_.Reset());
        // The cookie store belongs to the process, not to the flow, so a new flow alone would not
        // forget the last test's session.
        core::http::ClearCookieStore();
        test_ = std::make_unique<testing_support::TestSettings>(service_.base());
        // The callback is handed the main window and gives it a player that does nothing, which
        // keeps the run silent.
        flow_ = std::make_unique<app::LoginFlow>(
            test_->settings, [](mainwindow::MainWindow& main) { main.SetSoundPlayer([](ui::Sound) {}); });
        flow_->ShowLogin();
        LogInThroughTheWindow();
        LoadList();
        // Last, so that the login and the list load above are not counted in the test.
        QVERIFY(service_.ClearRequestCounts());
    }
    void cleanup() {
        // The flow goes before test_, whose settings it was built with.
        flow_.reset();
        // Instance() may be null here, which delete accepts.
        delete ui::MessageBoxWindow::Instance();
        test_.reset();
        // A test that fails after SetFault returns before its own ClearFaults; the service lives
        // on, so the fault is taken off here.
        QVERIFY(service_.ClearFaults());
    }

    void theListComesBackAfterF5_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("sessions dropped") << false;
        QTest::newRow("service restarted on its port") << true;
    }
    void theListComesBackAfterF5() {
        QFETCH(bool, restart);
        QVERIFY(restart ? service_.RestartOnSamePort() : service_.DropSessions());
        QTest::keyClick(Main(), Qt::Key_F5);
        Main()->UserList().Arm(0);  // the deferred load, now
        QTRY_VERIFY(!Main()->UserList().Loading());
        QVERIFY(Main()->UserGrid()->RowCount() > 0);
        QCOMPARE(Control<QLabel>(Main(), "标签_加载数据提示")->text(), QString());
        QCOMPARE(service_.Requests(kLoginPage), 1L);
        // The login again happened behind the main window, without asking the agent.
        QVERIFY(flow_->loginWindow() == nullptr);
    }

    void aFailedLoginAgainBringsTheLoginWindowBack() {
        // A QPointer turns null when the window is destroyed, so the wait below can see the main
        // window go; a plain pointer would dangle.
        QPointer<mainwindow::MainWindow> main = Main();
        // Set before the reload, so the automatic login gets no reply and fails.
        QVERIFY(service_.SetFault(kLoginPage, "drop"));
        QVERIFY(service_.DropSessions());
        QTest::keyClick(main, Qt::Key_F5);
        main->UserList().Arm(0);
        QTRY_VERIFY(!main);

        login::LoginWindow* window = flow_->loginWindow();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(Control<QLineEdit>(window, "编辑框_账号")->text(), service_.account());
        // The account is filled in again but the password is not, which is why only the password
        // is typed further down.
        QCOMPARE(Control<QLineEdit>(window, "编辑框_密码")->text(), QString());
        QCOMPARE(Control<QLabel>(window, "标签EX2")->text(), QString("登录已失效，请重新登录"));
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(window));
        QCOMPARE(box->content(),
                 QString("登录已失效，自动重新登录没有成功：没有收到服务器的应答，请检查网络后重试。"));

        // In again by hand: a new main window, its list read in the new session.
        QVERIFY(service_.ClearFaults());
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        testing_support::TypeText(Control<QLineEdit>(window, "编辑框_密码"), service_.password());
        QTest::mouseClick(Control<QPushButton>(window, "按钮EX_登录代理"), Qt::LeftButton);
        QTRY_VERIFY(Main() && Main()->isVisible());
        LoadList();
    }

    // A read can be sent again after the login, a change is not. The first save reaches the remark
    // page once and costs one login, the agent is told it was not done, and the list keeps the old
    // remark. The second save brings the remark page to 2, while logins and messages stay at 1.
    void aChangeMeetingTheLostSessionIsSentOnceAndTheAgentTold() {
        ui::ScriptedSystemMessages messages;
        // CellText counts rows from 1 and the model from 0, so this is the row that OpenRemark
        // clicks at index 0.
        const QString before = Main()->UserGrid()->CellText(1, mainwindow::kRemarkColumn);
        QVERIFY(service_.DropSessions());
        SaveRemark("续费客户");
        QCOMPARE(service_.Requests(kRemarkPage), 1L);
        QCOMPARE(service_.Requests(kLoginPage), 1L);
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].text, QString::fromUtf8(core::protocol::kChangeNotDone));
        QCOMPARE(Main()->UserGrid()->CellText(1, mainwindow::kRemarkColumn), before);

        // Done again by the agent: saved, in the renewed session.
        SaveRemark("续费客户");
        QCOMPARE(service_.Requests(kRemarkPage), 2L);
        QCOMPARE(service_.Requests(kLoginPage), 1L);
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(Main()->UserGrid()->CellText(1, mainwindow::kRemarkColumn), QString("续费客户"));
    }

    void myInfoRefreshShowsWhatTheServiceHoldsAfterTheLoginAgain() {
        QTest::mouseClick(
            Control<QToolButton>(Main(),
                                 QStringLiteral("按钮_工具条_%1").arg(testing_support::EntryItem("my info"))),
            Qt::LeftButton);
        auto* info = Main()->findChild<finance::MyInfoWindow*>();
        QVERIFY(info);
        RunInfoTimer(info);
        const testing_support::MyInfoControls labels{info};
        const QString balanceBefore = labels.Balance()->text();
        QCOMPARE(labels.Regional()->text(), QString("区域代理：是"));

        // The balances change at the service, then it forgets the session.
        const std::string bought = core::protocol::ReadText(
            core::protocol::Send(core::protocol::SmsTopUp(service_.base(), "100", "1000")));
        QVERIFY2(bought.starts_with("购买成功"), bought.c_str());
        const auto now =
            finance::ReadMyInfo(core::protocol::SendDetailed(core::protocol::MyInfo(service_.base())));
        QVERIFY(now.HasValue());
        // Without a difference the check after the refresh would also pass on a label that was
        // never updated.
        QVERIFY(QString::fromStdString(now.value.balance) != balanceBefore);
        QVERIFY(service_.DropSessions());
        QVERIFY(service_.ClearRequestCounts());

        QTest::mouseClick(Control<QPushButton>(info, "按钮EX_刷新我的代理信息"), Qt::LeftButton);
        RunInfoTimer(info);
        QCOMPARE(labels.Balance()->text(), QString::fromStdString(now.value.balance));
        QCOMPARE(labels.SmsBalance()->text(), QString::fromStdString(now.value.sms));
        QCOMPARE(labels.Regional()->text(), QString("区域代理：是"));
        QCOMPARE(info->RegionGrid()->RowCount(), 10);
        QCOMPARE(Control<QLabel>(info, "标签_信息提示")->text(), QString());
        QCOMPARE(service_.Requests(kLoginPage), 1L);
    }

    void readsAtTheSameMomentShareOneLogin() {
        QVERIFY(service_.DropSessions());
        constexpr int kReads = 6;
        std::vector<std::thread> threads;
        // int and not bool: the elements of a vector<bool> share bytes, and threads writing
        // neighbours would race.
        std::vector<int> read(kReads, 0);  // one element per thread
        for (int i = 0; i < kReads; ++i) {
            // i is captured by value because the loop changes it; the rest is captured by
            // reference and outlives the threads, which are joined below.
            threads.emplace_back([&, i] {
                read[i] =
                    finance::ReadMyInfo(core::protocol::SendDetailed(core::protocol::MyInfo(service_.base())))
                        .HasValue();
            });
        }
        for (std::thread& thread : threads) thread.join();
        QCOMPARE(read, std::vector<int>(kReads, 1));
        QCOMPARE(service_.Requests(kLoginPage), 1L);
        // At least 6, not exactly: a read that met the lost session is sent again after the login,
        // one that started later goes out once, and the mix depends on timing.
        QCOMPARE(service_.Requests("soft/lnl/lnldl/myxx.asp") >= kReads, true);
    }

  private:
    // Asked of the flow each time, since a failed login again destroys the main window and a later
    // login makes another. Null while there is none.
    mainwindow::MainWindow* Main() const { return flow_->mainWindow(); }

    void LogInThroughTheWindow() {
        login::LoginWindow* window = flow_->loginWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* account = Control<QLineEdit>(window, "编辑框_账号");
        // Cleared first, so that the typed account is not mixed with text already in the field.
        account->clear();
        testing_support::TypeText(account, service_.account());
        testing_support::TypeText(Control<QLineEdit>(window, "编辑框_密码"), service_.password());
        QTest::mouseClick(Control<QPushButton>(window, "按钮EX_登录代理"), Qt::LeftButton);
        QTRY_VERIFY(Main() && Main()->isVisible());
    }
    void LoadList() {
        Main()->UserList().Reload(0);
        QTRY_VERIFY(!Main()->UserList().Loading());
        QVERIFY(Main()->UserGrid()->RowCount() > 0);
    }
    // The window's one-shot timer, now, run to its end.
    static void RunInfoTimer(finance::MyInfoWindow* info) {
        Control<ui::OneShotTimer>(info, "时钟_初始化我的信息")->Arm(0);
        // The load ends with the picture hidden and the button enabled. Both are waited for:
        // labels read earlier could be old, and a click on a disabled button does nothing.
        QTRY_VERIFY(Control<ui::LoadingPicture>(info, "图片框EX_代理加载")->isHidden());
        QTRY_VERIFY(Control<QPushButton>(info, "按钮EX_刷新我的代理信息")->isEnabled());
    }
    // 用户备注 on the first row, the remark typed and saved; returns once the window went.
    void SaveRemark(const QString& remark) {
        QPointer<finance::FollowRemarkWindow> window = OpenRemark();
        QVERIFY(window);
        testing_support::EnteredText(window.data())->setText(remark);
        QTest::mouseClick(Control<QPushButton>(window.data(), "按钮EX_跟随备注保存"), Qt::LeftButton);
        // The window is destroyed after a save, also when the change was not done, and the
        // QPointer then turns null.
        QTRY_VERIFY(!window);
    }
    // 用户备注 on the first row, as the agent opens it.
    finance::FollowRemarkWindow* OpenRemark() {
        ui::Grid* grid = Main()->UserGrid();
        const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
        // The click goes to the viewport, because visualRect gives its coordinates and the view
        // takes its mouse input there.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell);
        auto* menu = Control<QMenu>(Main(), "菜单_代理用户");
        // qWaitFor and not QTRY_VERIFY, whose bare return does not compile in a function that
        // returns a value.
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return nullptr;
        // Entries are numbered from 1 and actions from 0, so entry 3 would be actions()[2].
        menu->actions()[testing_support::EntryItem("remark") - 1]->trigger();
        // Triggering the action from code does not close the menu as a click would.
        menu->hide();
        return Main()->findChild<finance::FollowRemarkWindow*>();
    }

    testing_support::LocalService service_;
    std::unique_ptr<testing_support::TestSettings> test_;
    std::unique_ptr<app::LoginFlow> flow_;
};

QTEST_MAIN(SessionRenewalTest)
#include "session_renewal_test.moc"
