// New messages while the main window is away: the desktop notice, sent to a fake notification
// service on a private session bus (with_session_bus.sh), and the tray's menu. The fake records
// every Notify call and emits ActionInvoked as a desktop does when the agent clicks the notice.
#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QMenu>
#include <QTest>

#include "app/wiring.h"
#include "core/digest.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/replies.h"
#include "mainwindow/main_window.h"
#include "mainwindow/message_alerts.h"
#include "messaging/message_view_window.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in_main_window.h"
#include "ui/message_box_window.h"
#include "ui/one_shot_timer.h"

using testing_support::Control;

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

struct NotifyCall {
    QString app;
    uint replaces;
    QString icon, summary, body;
    QStringList actions;
    QVariantMap hints;
    int timeout;
};

// The desktop's notification service as far as the client uses it.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    QList<NotifyCall> calls;

  public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout) {
        calls.append({app, replaces, icon, summary, body, actions, hints, timeout});
        return replaces != 0 ? replaces : ++lastId_;
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    void CloseNotification(uint) {}

  private:
    uint lastId_ = 40;
};

// Warnings about desktop notices, counted; others go on to Qt's handler.
int noticeWarnings = 0;
QtMessageHandler previousHandler = nullptr;
void CountNoticeWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("desktop notices:"))) ++noticeWarnings;
    previousHandler(type, context, text);
}

}  // namespace

class DesktopNoticeTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start());
        previousHandler = qInstallMessageHandler(CountNoticeWarnings);
        // Only on the private bus of with_session_bus.sh: on a desktop's own bus the fake would
        // take the place of the real service.
        if (qEnvironmentVariableIsEmpty("LNLDL_PRIVATE_SESSION_BUS")) return;  // the notice tests skip
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        // The fake has a connection of its own: the client reaches it through the bus.
        fakeBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake notifications")));
        QVERIFY(fakeBus_->registerObject(kPath, &fake_, QDBusConnection::ExportAllSlots));
    }
    void cleanupTestCase() {
        if (fakeBus_) QDBusConnection::disconnectFromBus(QStringLiteral("fake notifications"));
        qInstallMessageHandler(previousHandler);
    }
    void init() {
        QVERIFY(service_.Reset());
        QVERIFY(main_.Open(service_, app::WireAll));
        fake_.calls.clear();
        noticeWarnings = 0;
        if (fakeBus_) QVERIFY(fakeBus_->registerService(kService));
    }
    void cleanup() {
        main_.reset();
        if (fakeBus_) fakeBus_->unregisterService(kService);
    }

    void awayTheFirstCountIsOneSummaryAndEachRiseOneNoticeThatOpensTheMessageCentre() {
        NeedBus();
        main_->showMinimized();
        QTRY_VERIFY(main_->isMinimized());
        const long unread = UnreadNow();
        QVERIFY2(unread >= 2, "the demo agent has unread messages");
        Check();
        QTRY_COMPARE(fake_.calls.size(), 1);
        const NotifyCall first = fake_.calls[0];
        QCOMPARE(first.app, QString("澜鹭代理系统"));
        QCOMPARE(first.replaces, 0u);
        QCOMPARE(first.summary, QString("新消息"));
        QCOMPARE(first.body, QString("您有 %1 条未读消息").arg(unread));
        QCOMPARE(first.actions, QStringList({"default", "消息中心"}));
        QCOMPARE(first.hints.value("category").toString(), QString("im.received"));
        QCOMPARE(first.timeout, -1);

        // The same count again: nothing new.
        Check();
        Check();
        QVERIFY(RoundTrip());
        QCOMPARE(fake_.calls.size(), 1);

        // A new message: one notice, in place of the first.
        SendToSelf("又一条");
        Check();
        QTRY_COMPARE(fake_.calls.size(), 2);
        QCOMPARE(fake_.calls[1].body, QString("收到 1 条新消息，共 %1 条未读").arg(unread + 1));
        QCOMPARE(fake_.calls[1].replaces, 41u);

        // A click on it: the window comes forward with the newest unread message.
        QVERIFY(!main_->findChild<messaging::MessageViewWindow*>());
        EmitActionInvoked(41, "default");
        QTRY_VERIFY(!main_->isMinimized() && main_->isVisible());
        // In front, not above the agent's other programs from now on.
        QVERIFY(!main_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        messaging::MessageViewWindow* view = nullptr;
        QTRY_VERIFY((view = main_->findChild<messaging::MessageViewWindow*>()) != nullptr);
        QTRY_VERIFY(view->isVisible());
        QTRY_VERIFY(view->view()->toPlainText().contains("又一条"));
        QCOMPARE(main_->Badge()->text(), QString::number(unread));
        QCOMPARE(noticeWarnings, 0);
    }

    void anotherNoticesActionOrKeyOpensNothing() {
        NeedBus();
        main_->showMinimized();
        Check();
        QTRY_COMPARE(fake_.calls.size(), 1);
        EmitActionInvoked(41, "other");
        EmitActionInvoked(7, "default");
        QVERIFY(RoundTrip());
        QVERIFY(!main_->findChild<messaging::MessageViewWindow*>());
        QVERIFY(main_->isMinimized());
    }

    void noNoticeWhileTheAgentLooksAtTheWindow() {
        NeedBus();
        main_->activateWindow();
        QTRY_VERIFY(main_->isActiveWindow());
        Check();
        QTRY_VERIFY(!main_->Badge()->text().isEmpty());
        SendToSelf("看着呢");
        Check();
        QTRY_COMPARE(main_->Badge()->text(), QString::number(UnreadNow()));
        QVERIFY(RoundTrip());
        QCOMPARE(fake_.calls.size(), 0);
        // Behind another program: the next rise is told.
        main_->showMinimized();
        SendToSelf("走开了");
        Check();
        QTRY_COMPARE(fake_.calls.size(), 1);
        QCOMPARE(fake_.calls[0].body, QString("收到 1 条新消息，共 %1 条未读").arg(UnreadNow()));
    }

    void withoutTheServiceNothingBreaksAndOneWarning() {
        NeedBus();
        fakeBus_->unregisterService(kService);
        main_->showMinimized();
        Check();
        QTRY_COMPARE(noticeWarnings, 1);
        SendToSelf("无人接收");
        Check();
        QTRY_COMPARE(main_->Badge()->text(), QString::number(UnreadNow()));
        QVERIFY(RoundTrip());
        QCOMPARE(noticeWarnings, 1);
        QCOMPARE(fake_.calls.size(), 0);
    }

    void trayMenuOpensTheWindowTheMessageCentreAndAsksBeforeExit() {
        QMenu* menu = main_->alerts()->trayMenu();
        QCOMPARE(menu->objectName(), QString("菜单_托盘"));
        QStringList items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) items << action->text();
        QCOMPARE(items, QStringList({"打开澜鹭代理系统", "消息中心", "退出"}));

        main_->showMinimized();
        QTRY_VERIFY(main_->isMinimized());
        Item(menu, "打开澜鹭代理系统")->trigger();
        QTRY_VERIFY(!main_->isMinimized());

        main_->showMinimized();
        Item(menu, "退出")->trigger();
        QTRY_VERIFY(!main_->isMinimized());
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("退出提示"));
        QCOMPARE(box->content(), QString("确定退出澜鹭代理系统？"));
        QCOMPARE(box->parentWidget(), main_.get());
        box->hide();

        Check();
        QTRY_VERIFY(!main_->Badge()->text().isEmpty());
        Item(menu, "消息中心")->trigger();
        messaging::MessageViewWindow* view = nullptr;
        QTRY_VERIFY((view = main_->findChild<messaging::MessageViewWindow*>()) != nullptr);
        QVERIFY(view->isVisible());
    }

  private:
    void NeedBus() {
        if (!fakeBus_) QSKIP("no session bus: the notice tests run under with_session_bus.sh");
    }
    long UnreadNow() {
        return core::protocol::ReadInteger(
            core::protocol::Send(core::protocol::UnreadCount(service_.base())));
    }
    void SendToSelf(const char* text) {
        QCOMPARE(core::protocol::ReadText(core::protocol::Send(core::protocol::SendChatMessage(
                     service_.base(), core::ShortMd5(main_.agentName()), text))),
                 std::string("OK"));
    }
    // One online check, now, to its end (the timer is armed for a minute once it is done).
    void Check() {
        auto* timer = Control<ui::OneShotTimer>(main_.get(), "时钟_在线");
        timer->Arm(1);  // never one of its own periods: once it reads otherwise, the tick ran
        QTRY_VERIFY(timer->period() != 1);
        QTRY_COMPARE(timer->period(), 60000);
    }
    // A call from the client's connection to the fake, answered: whatever the client sent before
    // it has reached the fake (the bus keeps a connection's messages in order).
    bool RoundTrip() {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "GetCapabilities");
        QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(call));
        return QTest::qWaitFor([&] { return watcher.isFinished(); });
    }
    void EmitActionInvoked(uint id, const QString& key) {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, "ActionInvoked");
        signal << id << key;
        QVERIFY(fakeBus_->send(signal));
    }
    static QAction* Item(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
        return nullptr;
    }

    testing_support::LocalService service_;
    testing_support::LoggedInMainWindow main_;
    FakeNotifications fake_;
    std::unique_ptr<QDBusConnection> fakeBus_;
};

QTEST_MAIN(DesktopNoticeTest)
#include "desktop_notice_test.moc"
