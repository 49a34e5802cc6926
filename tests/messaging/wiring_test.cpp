// Messaging attached to the real main window: toolbar item 5 with and without unread messages
// counted on the badge, item 9 addressed to the administrator's configured identifier, and the
// emoticons installed at the start.
#include <QFile>
#include <QTest>
#include <QToolButton>

#include "app/wiring.h"
#include "core/digest.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "mainwindow/main_window.h"
#include "messaging/chat_folders.h"
#include "messaging/message_list_window.h"
#include "messaging/message_view_window.h"
#include "messaging/send_message_window.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in_main_window.h"

using testing_support::Control;

namespace {

// The administrator's configured identifier, which 客服 addresses.
void WithAdministrator(ui::Settings& settings) {
    // customerServiceAddressesTheAdministrator compares the session with this same text, so the
    // two must change together.
    settings.adminRecipientId = "0123456789abcdef";
}

}  // namespace

// The service is started once for the class, while init opens a new logged-in window for each test
// and cleanup destroys it. No slot resets the service's data between tests.
class WiringTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }
    void init() { QVERIFY(window_.Open(service_, app::WireMessaging, {.adjust = WithAdministrator})); }
    void cleanup() { window_.reset(); }

    void emoticonsAreInstalledAtTheStart() {
        const messaging::ChatFolders folders{window_.settings().dataDirectory.toStdString()};
        for (int n : {1, 50, 99}) QVERIFY(QFile::exists(QString::fromStdString(folders.EmoticonFile(n))));
    }

    void messageCentreOpensTheListWithoutUnread() {
        // An empty badge selects the path to the list, whatever count the window got at login.
        window_->Badge()->clear();
        QTest::mouseClick(Control<QToolButton>(window_.get(), "按钮_工具条_5"), Qt::LeftButton);
        auto* list = window_->findChild<messaging::MessageListWindow*>();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->parentWidget(), window_.get());
        QVERIFY(!window_->findChild<messaging::MessageViewWindow*>());
        // The list is visible before its rows need to be there, so the row count is polled.
        QTRY_VERIFY(Control<ui::Grid>(list, "超级列表框EX_权限列表")->RowCount() > 0);
    }

    void messageCentreShowsTheNewestUnread() {
        // The agent writes to himself: the recipient is the short MD5 of his own name. The message
        // must be stored before the click, or there would be nothing unread to open.
        QVERIFY(core::protocol::ReadText(core::protocol::Send(core::protocol::SendChatMessage(
                    service_.base(), core::ShortMd5(window_.agentName()), "未读的"))) == "OK");
        // The badge is set by hand to take the unread path. Opening one message must then leave 2
        // - 1 = 1.
        window_->Badge()->setText("2");
        QTest::mouseClick(Control<QToolButton>(window_.get(), "按钮_工具条_5"), Qt::LeftButton);
        auto* view = window_->findChild<messaging::MessageViewWindow*>();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->parentWidget(), window_.get());
        QCOMPARE(window_->Badge()->text(), QString("1"));
        QVERIFY(view->view()->toPlainText().contains("未读的"));
        QVERIFY(!window_->findChild<messaging::MessageListWindow*>());
        // the reply goes to the sender just read
        QTest::mouseClick(Control<QPushButton>(view, "按钮EX_回复_确定"), Qt::LeftButton);
        auto* composer = window_->findChild<messaging::SendMessageWindow*>();
        QVERIFY(composer && composer->isVisible());
        QCOMPARE(Control<QLineEdit>(composer, "编辑框_接收对象")->text(),
                 QString::fromStdString(window_.agentName()));
        // The composer shows the name, but the session holds the hashed identifier, so both are
        // checked.
        QCOMPARE(window_.session().recipientId, core::ShortMd5(window_.agentName()));
    }

    void customerServiceAddressesTheAdministrator() {
        QTest::mouseClick(Control<QToolButton>(window_.get(), "按钮_工具条_9"), Qt::LeftButton);
        auto* composer = window_->findChild<messaging::SendMessageWindow*>();
        QVERIFY(composer && composer->isVisible());
        QCOMPARE(composer->parentWidget(), window_.get());
        QCOMPARE(Control<QLineEdit>(composer, "编辑框_接收对象")->text(), QString("澜鹭系统管理员"));
        // The box shows a fixed title, while the identifier comes from the setting made in
        // WithAdministrator.
        QCOMPARE(window_.session().recipientId, std::string("0123456789abcdef"));
        // A second click must reuse the open composer: two clicks still leave one child window.
        QTest::mouseClick(Control<QToolButton>(window_.get(), "按钮_工具条_9"), Qt::LeftButton);
        QCOMPARE(window_->findChildren<messaging::SendMessageWindow*>().size(), 1);
    }

  private:
    // Declared before the window, so the service is destroyed after it.
    testing_support::LocalService service_;
    testing_support::LoggedInMainWindow window_;
};

QTEST_MAIN(WiringTest)
#include "wiring_test.moc"
