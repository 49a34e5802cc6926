// Every action that changes something at the service reaches it once per intent, against the real
// service: a second click on the action while its slow request runs is dropped (one table over the
// windows), and a change answered by a redirect is neither followed nor sent again, but told as
// one the service may have carried out; a login answered by a redirect to another host never
// reaches that host and fails.
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/request.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "finance/confirm_actions.h"
#include "finance/edit_identity_window.h"
#include "finance/follow_remark_window.h"
#include "finance/product_query_window.h"
#include "finance_window_test.h"
#include "login/login_window.h"
#include "messaging/emoticon_picker_window.h"
#include "messaging/messenger.h"
#include "messaging/send_message_window.h"
#include "payment/add_user_time_window.h"
#include "payment/sms_top_up_window.h"
#include "payment_window_fixture.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "testing/named_controls.h"
#include "ui/message_box_window.h"
#include "ui/one_shot_timer.h"
#include "ui/spoken_label.h"
#include "ui/system_message_box.h"

using testing_support::Control;

namespace {

constexpr int kSlowMs = 1500;  // the page's delay: long enough for a second click to fall inside
constexpr const char* kOrderPage = payment_test::kOrderPage;

ui::MessageBoxWindow* Box() {
    return ui::MessageBoxWindow::Instance();
}

// The OK of the question `title`, or nullptr when the box asks something else or nothing.
QWidget* OkOfQuestion(const QString& title) {
    return Box() && Box()->title() == title ? Control<QPushButton>(Box(), "按钮EX_信息框_确定") : nullptr;
}

// Clicks OK in the shared message box, which must be asking `title`.
void Confirm(const QString& title) {
    QVERIFY(Box() && Box()->isVisible());
    QCOMPARE(Box()->title(), title);
    QTest::mouseClick(Control<QPushButton>(Box(), "按钮EX_信息框_确定"), Qt::LeftButton);
}

// What one row needs: the windows it opened (gone with it), and the service and session.
struct Env {
    testing_support::LocalService& service;
    core::Session& session;
    std::vector<std::unique_ptr<QWidget>> owned;
    std::unique_ptr<ui::Grid> list;
    std::unique_ptr<QTemporaryDir> data;
    template <typename W>
    W* Own(W* window) {
        owned.emplace_back(window);
        return window;
    }
};

// The first sub-user of the agent's list, as the list page gives his fields.
std::optional<core::protocol::Row> FirstSubUser(Env& env) {
    const auto users = core::protocol::ReadList(core::protocol::SendDetailed(core::protocol::RecommendedUsers(
                                                    env.session.baseAddress, 1, "DESC", 2, "")),
                                                7);
    if (!users.HasValue() || users.value.rows.empty()) return std::nullopt;
    return users.value.rows[0];
}

// The add-time window with its price list loaded.
payment::AddUserTimeWindow* OpenAddTime(Env& env) {
    auto* window = new payment::AddUserTimeWindow(nullptr, env.session);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    env.Own(window)->show();
    Control<ui::OneShotTimer>(window, "时钟_加载支付信息")->Arm(0);
    QTest::qWaitFor([&] { return Control<QPushButton>(window, "按钮EX_跟随时间增加")->isEnabled(); }, 10000);
    return window;
}

// The composer, initialised, with a text.
messaging::SendMessageWindow* OpenComposer(Env& env) {
    env.data = std::make_unique<QTemporaryDir>();
    messaging::ChatFolders folders;
    folders.dataDirectory = env.data->path().toStdString();
    auto* main = env.Own(new QWidget);
    main->show();
    auto* badge = new ui::SpokenLabel(main, QStringLiteral("标签_消息数量"), QStringLiteral("未读消息数"),
                                      QString(), QRect());
    auto* messenger = new messaging::Messenger(main, env.session, folders, badge, "300989062c94833f");
    messenger->ContactService();
    messaging::SendMessageWindow* window = messenger->composer();
    QTest::qWaitFor([&] { return !window->Initialising(); }, 10000);
    // A recipient the service does not know: the refusal keeps the window and its text, so a
    // click held until then would send it all again.
    Control<QLineEdit>(window, "编辑框_接收对象")->setText(QStringLiteral("没有这个人"));
    testing_support::TypeText(window->composer(), QStringLiteral("一次"));
    return window;
}

// A changing action: the agent who acts, the page the change goes to, and the steps up to the
// control whose click sends it (returned, to be clicked twice).
struct Action {
    const char* name;
    testing_support::Agent agent;
    std::string page;
    std::function<QWidget*(Env&)> prepare;
};

const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"add time by balance", payment_test::kThirtyYuan, kOrderPage,
         [](Env& env) -> QWidget* {
             // The balance login of this session is done: the order itself draws on the balance.
             const std::string login = core::protocol::ReadText(core::protocol::Send(
                 core::protocol::PaymentLogin(env.session.baseAddress, payment_test::kThirtyYuan.account,
                                              payment_test::kThirtyYuan.password)));
             if (login != "success") return nullptr;
             auto* window = OpenAddTime(env);
             QTest::mouseClick(Control<QCheckBox>(window, "选择框_使用余额支付"), Qt::LeftButton);
             return Control<QPushButton>(window, "按钮EX_跟随时间增加");
         }},
        {"free top-up", payment_test::kThirtyYuan, kOrderPage,
         [](Env& env) -> QWidget* {
             auto* window = OpenAddTime(env);
             auto* list = Control<payment::ListBox>(window, "组合框EX_用户时长列表");
             list->showPopup();
             list->hidePopup();
             for (int i = 0; i < list->count(); ++i)
                 if (list->itemText(i).contains("充值金额"))
                     payment_test::ChooseItem(list, list->itemText(i));
             Control<QLineEdit>(window, "编辑框EX_其它金额")->setText("100");
             return Control<QPushButton>(window, "按钮EX_跟随时间增加");
         }},
        {"SMS top-up", payment_test::kStandard, payment_test::kSmsPage,
         [](Env& env) -> QWidget* {
             auto* myInfo = env.Own(new QWidget);
             myInfo->show();
             payment::OpenSmsTopUp(myInfo, env.session);
             auto* window = myInfo->findChild<payment::SmsTopUpWindow*>();
             QTest::mouseClick(Control<QPushButton>(window, "按钮EX_增加短信余额"), Qt::LeftButton);
             return OkOfQuestion("购买确认");
         }},
        {"remark", payment_test::kStandard, "soft/lnl/lnldl/bzdl.asp",
         [](Env& env) -> QWidget* {
             const std::optional<core::protocol::Row> user = FirstSubUser(env);
             if (!user) return nullptr;
             env.list = finance_test::OneRowUserList((*user)[7], (*user)[6], env.session);
             auto* window = new finance::FollowRemarkWindow(nullptr, env.session, env.list.get());
             window->Open();
             testing_support::EnteredText(window)->setText(QStringLiteral("只保存一次"));
             return Control<QPushButton>(window, "按钮EX_跟随备注保存");
         }},
        {"identity", payment_test::kStandard, "soft/lnl/lnldl/xgxx.asp",
         [](Env& env) -> QWidget* {
             auto* window = env.Own(new finance::EditIdentityWindow(nullptr, env.session));
             window->show();
             Control<QLineEdit>(window, "编辑框_代理姓名")->setText(QStringLiteral("王小明"));
             Control<QLineEdit>(window, "编辑框_代理身份证")->setText("11010119900307451X");
             QTest::mouseClick(Control<QPushButton>(window, "按钮EX_更新代理信息"), Qt::LeftButton);
             return OkOfQuestion("设置确认");
         }},
        {"trial", payment_test::kStandard, "soft/lnl/lnldl/ktqx.asp",
         [](Env& env) -> QWidget* {
             const std::optional<core::protocol::Row> user = FirstSubUser(env);
             if (!user) return nullptr;
             env.session.selectedUser = (*user)[7];
             auto* window = env.Own(new finance::ProductQueryWindow(nullptr, env.session));
             window->show();
             window->AskForTrial();
             return OkOfQuestion(finance::kOpenTrialTitle);
         }},
        {"send message", payment_test::kStandard, "soft/lnl/lnldl/send_message.asp",
         [](Env& env) -> QWidget* { return Control<QPushButton>(OpenComposer(env), "按钮EX_发送消息"); }},
        {"picture upload", payment_test::kStandard, "soft/lnl/lnl/lnlupload/upchat.asp",
         [](Env& env) -> QWidget* {
             messaging::SendMessageWindow* window = OpenComposer(env);
             window->OpenEmoticons();
             QTest::mouseClick(window->emoticons()->Cell(1, 5), Qt::LeftButton);
             return Control<QPushButton>(window, "按钮EX_发送消息");
         }},
    };
    return actions;
}

}  // namespace

class ChangesOnceTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start());
        QVERIFY(other_.Start());
    }
    void init() {
        QVERIFY(service_.Reset());
        QVERIFY(service_.ClearRequestCounts());
        QVERIFY(other_.ClearRequestCounts());
    }
    void cleanup() {
        QVERIFY(service_.ClearFaults());
        delete Box();
        // The windows a row opened go with it, as the program's own windows go with their owner.
        qDeleteAll(QApplication::topLevelWidgets());
    }

    // The second click comes while the first one's request waits on the slow page; it is dropped,
    // so the page sees one request, also once everything held has been carried out.
    void aSecondClickDuringASlowChangeIsDropped_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < Actions().size(); ++i)
            QTest::newRow(Actions()[i].name) << static_cast<int>(i);
    }
    void aSecondClickDuringASlowChangeIsDropped() {
        QFETCH(int, row);
        const Action& action = Actions()[static_cast<std::size_t>(row)];
        Env env{service_, session_};
        QVERIFY(payment_test::LogIn(service_, action.agent, session_));
        testing_support::LinkRecorder browser;
        ui::ScriptedSystemMessages messages;
        const QPointer<QWidget> target = action.prepare(env);
        QVERIFY(target);
        QVERIFY(service_.ClearRequestCounts());
        QVERIFY(service_.SetFault(action.page, "delay", std::to_string(kSlowMs)));

        bool clickedAgain = false;
        bool lookedBusy = false;
        QTimer again;
        again.setInterval(10);
        connect(&again, &QTimer::timeout, this, [&] {
            if (clickedAgain || !target || service_.Requests(action.page) < 1) return;
            clickedAgain = true;
            lookedBusy = target->graphicsEffect() != nullptr;
            QTest::mouseClick(target, Qt::LeftButton);
        });
        again.start();
        QTest::mouseClick(target, Qt::LeftButton);
        again.stop();
        QVERIFY(clickedAgain);
        QVERIFY(lookedBusy);
        // Whatever was held is carried out now (a held click would send its change again here).
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(service_.Requests(action.page), 1L);
        if (target) QVERIFY(!target->graphicsEffect());  // no longer busy
    }

    // Every change answered with 307 back to its own page: the page is reached once, and the agent
    // is told that the service may have carried it out, in the window's own place for notices.
    void aRedirectedChangeIsSentOnceAndToldAsMaybeDone_data() {
        aSecondClickDuringASlowChangeIsDropped_data();
    }
    void aRedirectedChangeIsSentOnceAndToldAsMaybeDone() {
        QFETCH(int, row);
        const Action& action = Actions()[static_cast<std::size_t>(row)];
        Env env{service_, session_};
        QVERIFY(payment_test::LogIn(service_, action.agent, session_));
        testing_support::LinkRecorder browser;
        ui::ScriptedSystemMessages messages;
        QWidget* target = action.prepare(env);
        QVERIFY(target);
        QVERIFY(service_.ClearRequestCounts());
        QVERIFY(service_.SetFault(action.page, "redirect", "307:" + service_.base() + action.page));
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(service_.Requests(action.page), 1L);
        QVERIFY(browser.opened.empty());
        const QString told = !messages.shown.empty()       ? messages.shown.back().text
                             : Box() && Box()->isVisible() ? Box()->content()
                                                           : QString();
        QVERIFY2(told.contains("可能已经") && told.contains("不会"), qPrintable(told));
    }

    // An order answered with 307 back to its own page: the page is reached once, the agent is
    // told the service may have made it and to look before ordering again, no page opens.
    void aRedirectedOrderIsSentOnceAndMayHaveBeenMade() {
        QVERIFY(payment_test::LogIn(service_, payment_test::kThirtyYuan, session_));
        Env env{service_, session_};
        testing_support::LinkRecorder browser;
        auto* window = OpenAddTime(env);
        QVERIFY(service_.ClearRequestCounts());
        QVERIFY(service_.SetFault(kOrderPage, "redirect", "307:" + service_.base() + kOrderPage));
        QTest::mouseClick(Control<QPushButton>(window, "按钮EX_跟随时间增加"), Qt::LeftButton);
        QCOMPARE(service_.Requests(kOrderPage), 1L);
        QVERIFY(browser.opened.empty());
        QVERIFY(Box() && Box()->isVisible());
        QCOMPARE(Box()->content(),
                 QString("服务器没有直接答复这笔订单，而是要求转到别的地址；程序没有跟随，也不会重新下单。"
                         "订单可能已经创建、余额可能已经扣除，请先查看可用余额或联系客服核实，"
                         "不要急于重复下单。"));
    }

    // The login answered with 307 to another host that would say "登录成功": that host is never
    // reached, and the login fails saying why.
    void aRedirectedLoginNeverReachesTheOtherHost_data() {
        QTest::addColumn<QString>("status");
        QTest::newRow("307") << "307";
        QTest::newRow("308") << "308";
        QTest::newRow("302") << "302";
    }
    void aRedirectedLoginNeverReachesTheOtherHost() {
        QFETCH(QString, status);
        const std::string page = "soft/lnl/lnldl/login.asp";
        core::http::ClearCookieStore();
        // The other service under another host name.
        std::string elsewhere = other_.base();
        elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "localhost");
        QVERIFY(service_.SetFault(page, "redirect",
                                  status.toStdString() + ":" + elsewhere + page +
                                      "?verson=" + std::string(core::protocol::kClientVersion)));
        testing_support::TestSettings settings(service_.base());
        core::Session state;
        int opened = 0;
        auto window = std::make_unique<login::LoginWindow>(state, settings.settings, [&] { ++opened; });
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        Control<QLineEdit>(window.get(), "编辑框_账号")->setText(other_.account());
        Control<QLineEdit>(window.get(), "编辑框_密码")->setText(other_.password());
        QTest::mouseClick(Control<QPushButton>(window.get(), "按钮EX_登录代理"), Qt::LeftButton);
        QCOMPARE(other_.Requests(page), 0L);
        QCOMPARE(service_.Requests(page), 1L);
        QCOMPARE(opened, 0);
        QVERIFY(window->isVisible());
        QVERIFY(Box() && Box()->isVisible());
        QVERIFY2(Box()->content().startsWith("登录失败：服务器要求把登录请求转到别的地址"),
                 qPrintable(Box()->content()));
        window.reset();
    }

  private:
    testing_support::LocalService service_;
    testing_support::LocalService other_;  // another host, which answers every login
    core::Session session_;
};

QTEST_MAIN(ChangesOnceTest)
#include "changes_once_test.moc"
