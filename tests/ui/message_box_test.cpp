// MessageBoxWindow: one reused window; OK acts by the exact title; Cancel; Enter.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/app_state.h"
#include "core/http/request.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "ui/message_box_window.h"

using testing_support::Control;
using ui::MessageBoxWindow;

class MessageBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start());
        // The actions below act for the logged-in agent, by the session cookie.
        const std::string reply = core::protocol::Send(core::protocol::Login(
            service_.base(), service_.account().toStdString(), service_.password().toStdString()));
        QVERIFY(core::protocol::StartsWithPhrase(reply, "登录成功"));
    }

    void init() {
        owner_ = std::make_unique<QWidget>();
        state_ = core::AppState{};
        state_.baseAddress = testing_support::UnreachableBase();
    }
    void cleanup() {
        owner_.reset();
        QVERIFY(!MessageBoxWindow::Instance());  // goes with its owner
    }

    void okActsByTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("exit") << "退出提示" << true << "" << false;
        QTest::newRow("new version") << "新的版本" << true << "http://127.0.0.1:9/list.asp?classid=26"
                                     << false;
        QTest::newRow("plain notice") << "提示" << false << "" << false;
        QTest::newRow("exit with a trailing space") << "退出提示 " << false << "" << false;
        QTest::newRow("warning") << "警告" << false << "" << false;
    }
    void okActsByTitle() {
        QFETCH(QString, title);
        QFETCH(bool, ends);
        QFETCH(QString, opened);
        QFETCH(bool, visibleAfter);
        testing_support::ProgramEndProbe end;
        testing_support::LinkRecorder browser;
        MessageBoxWindow* box = MessageBoxWindow::Show(state_, owner_.get(), title, "内容");
        QVERIFY(box->isVisible());
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QCOMPARE(end.exitRoutineRuns, ends ? 1 : 0);
        QCOMPARE(end.loopEnds, ends ? 1 : 0);
        QCOMPARE(browser.opened.size(), opened.isEmpty() ? 0u : 1u);
        if (!opened.isEmpty()) QCOMPARE(browser.opened.front().toString(), opened);
        if (!ends) QCOMPARE(box->isVisible(), visibleAfter);
    }

    void enterIsOk() {
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(end.exitRoutineRuns, 1);
        QTest::keyClick(box, Qt::Key_Enter);  // the end runs once
        QCOMPARE(end.exitRoutineRuns, 1);
    }

    void cancelHidesWithoutActing() {
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        auto* cancel = Control<QPushButton>(box, "按钮EX_取消");
        QVERIFY(cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QVERIFY(cancel->isHidden());
        QCOMPARE(end.exitRoutineRuns, 0);
        // A notice afterwards has no Cancel button.
        MessageBoxWindow::Show(state_, owner_.get(), "提示", "保存成功");
        QVERIFY(!cancel->isVisible());
    }

    void noticeReplacesPendingConfirmation() {
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        QWidget otherOwner;
        QCOMPARE(MessageBoxWindow::Show(state_, &otherOwner, "提示", "账号不存在"), box);
        QCOMPARE(box->parentWidget(), owner_.get());  // the owner stays the first window
        QCOMPARE(Control<QLabel>(box, "标签EX_标题")->text(), QString("提示"));
        QCOMPARE(Control<QLabel>(box, "标签EX_内容")->text(), QString("账号不存在"));
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QCOMPARE(end.exitRoutineRuns, 0);
        QVERIFY(!box->isVisible());
    }

    void topmostStaysTopmostForLaterMessages() {
        MessageBoxWindow* box =
            MessageBoxWindow::Show(state_, owner_.get(), "新的版本", "发现新版本，请升级！");
        box->MakeTopmost();
        QVERIFY(box->isVisible());
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // A later notice, hidden by its OK, and one more after it.
        QCOMPARE(MessageBoxWindow::Show(state_, owner_.get(), "提示", "设置成功"), box);
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QCOMPARE(MessageBoxWindow::Show(state_, owner_.get(), "提示", "保存成功"), box);
        QVERIFY(box->isVisible());
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void systemCloseHidesLikeCancel() {
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        box->MakeTopmost();
        QVERIFY(!box->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(MessageBoxWindow::Instance(), box);  // kept for the next message
        QVERIFY(!box->isVisible());
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isHidden());
        QCOMPARE(end.exitRoutineRuns, 0);
        QCOMPARE(MessageBoxWindow::Show(state_, owner_.get(), "提示", "内容"), box);
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void openTrialForSomeoneElsesUserShowsTheReplyInChinese() {
        state_.baseAddress = service_.base();
        state_.selectedUser = "not-a-user-of-mine";
        MessageBoxWindow* box = ConfirmAndOk("开通确认");
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), QString("用户不存在或不属于您"));  // UTF-8 on the wire
        QVERIFY(box->isVisible());
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isHidden());
    }

    void openTrialSucceedsForOwnUser() {
        state_.baseAddress = service_.base();
        const auto list = core::protocol::ReadList(
            core::protocol::Send(core::protocol::RecommendedUsers(service_.base(), 1, "DESC", 1, "")), 7);
        QVERIFY(!list.rows.empty());
        // The first user whose automatic-trading time has run out can get a trial.
        bool opened = false;
        for (const auto& row : list.rows) {
            state_.selectedUser = row[7];
            MessageBoxWindow* box = ConfirmAndOk("开通确认");
            if (box->title() == "成功") {
                QVERIFY(box->content().startsWith("操作成功"));
                QVERIFY(box->content().contains(QString::fromStdString(row[7])));
                opened = true;
                break;
            }
            QCOMPARE(box->title(), QString("提示"));
        }
        QVERIFY(opened);
    }

    void failedActionRequestShowsAnEmptyResult_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("resultTitle");
        QTest::newRow("identity") << "设置确认"
                                  << "设置结果";
        QTest::newRow("trial") << "开通确认"
                               << "提示";
    }
    void failedActionRequestShowsAnEmptyResult() {
        QFETCH(QString, title);
        QFETCH(QString, resultTitle);
        state_.baseAddress = testing_support::UnreachableBase();
        MessageBoxWindow* box = ConfirmAndOk(title);
        QCOMPARE(box->title(), resultTitle);
        QCOMPARE(box->content(), QString());
        QVERIFY(box->isVisible());
    }

    void identityIsSentFromTheIdentityWindow() {
        state_.baseAddress = service_.base();
        QWidget identityWindow;
        auto* name = new QLineEdit(&identityWindow);
        name->setObjectName("编辑框_代理姓名");
        auto* number = new QLineEdit(&identityWindow);
        number->setObjectName("编辑框_代理身份证");
        name->setText("王小明");
        number->setText("12345");
        MessageBoxWindow* box = ConfirmAndOk("设置确认");
        QCOMPARE(box->title(), QString("设置结果"));
        QCOMPARE(box->content(), QString("身份证号格式不正确"));
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isHidden());

        // Accepted: the box goes away; the next message gets a new one.
        number->setText("11010119900307451X");
        QPointer<MessageBoxWindow> accepted = ConfirmAndOk("设置确认");
        QVERIFY(!MessageBoxWindow::Instance());  // at once, for the next caller
        QVERIFY(!accepted->isVisible());
        QTRY_VERIFY(!accepted);  // destroyed
        const std::string identity = core::protocol::Send(core::protocol::MyIdentity(service_.base()));
        QVERIFY(QString::fromStdString(core::protocol::ReadText(identity)).contains("王小明"));
    }

  private:
    MessageBoxWindow* ConfirmAndOk(const QString& title) {
        MessageBoxWindow* box = MessageBoxWindow::Show(state_, owner_.get(), title, "确定吗？",
                                                       MessageBoxWindow::Kind::Confirmation);
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        return box;
    }

    testing_support::LocalService service_;
    std::unique_ptr<QWidget> owner_;
    core::AppState state_;
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
