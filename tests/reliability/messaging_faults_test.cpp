// A failing service through the messaging windows: the message list, a message opened from it,
// the newest unread message with "下一条", and the composer sending text and an emoticon, each
// under every fault of the table. The composer keeps its text, and a message reaches the service
// whole or not at all.
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "core/digest.h"
#include "fault_table.h"
#include "messaging/emoticon_picker_window.h"
#include "messaging/message_list_window.h"
#include "messaging/message_view_window.h"
#include "messaging/send_message_window.h"
#include "paged_list_scenario.h"
#include "support/messaging_fixture.h"
#include "testing/gui_test_support.h"
#include "ui/one_shot_timer.h"

using reliability::CheckShownReply;
using reliability::kRequestTimeoutMs;
using reliability::Outcome;
using testing_support::Control;

namespace {

class MessagingScenario : public reliability::Scenario {
  public:
    explicit MessagingScenario(messaging_test::MessagingFixture& fixture) : fixture_(fixture) {}
    void PointAt(const std::string& base) override { fixture_.session.baseAddress = base; }

  protected:
    QString Shown() const { return fixture_.messenger->view()->view()->toPlainText().trimmed(); }
    messaging_test::MessagingFixture& fixture_;
};

// A message opened from the list (dxxnr.asp): a reply that is no message leaves the page empty
// and the reply texts of the message shown before.
class OpenedMessageScenario : public MessagingScenario {
  public:
    using MessagingScenario::MessagingScenario;
    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/dxxnr.asp"}; }
    void Open() override {
        messaging::MessageListWindow* list = fixture_.messenger->OpenList();
        QTRY_VERIFY(!list->list().Loading());
        const ui::Grid* grid = list->list().parts().grid;
        // A message of another sender than the first row's first, so that the reply texts of the
        // message shown before can be told: the first row's sender is learnt by showing it.
        fixture_.messenger->ShowInView(list, grid->CellText(1, 3), grid->CellText(1, 4));
        const std::string firstSender = fixture_.session.replyId;
        int other = 2;
        for (; other <= grid->RowCount(); ++other) {
            fixture_.messenger->ShowInView(list, grid->CellText(other, 3), grid->CellText(other, 4));
            if (fixture_.session.replyId != firstSender) break;
        }
        QVERIFY(other <= grid->RowCount());
        time_ = grid->CellText(other, 3);
        before_ = {fixture_.session.replyName, fixture_.session.replyId};
        QVERIFY(Shown().contains(time_));
        time_ = grid->CellText(1, 3);
        id_ = grid->CellText(1, 4);
    }
    void Act() override { fixture_.messenger->ShowInView(nullptr, time_, id_); }
    void CheckFailed(Outcome outcome) override {
        if (outcome == Outcome::Garbled) {
            QVERIFY2(Shown().contains(time_), qPrintable(Shown()));
            QVERIFY(reliability::IsGarbledText(QString::fromStdString(fixture_.session.replyName)));
            return;
        }
        QCOMPARE(Shown(), QString());  // the empty page, not the message before
        QCOMPARE(fixture_.session.replyName, before_.first);
        QCOMPARE(fixture_.session.replyId, before_.second);
    }
    void CheckAnswered() override {
        QVERIFY2(Shown().contains(time_), qPrintable(Shown()));
        QVERIFY(fixture_.session.replyId != before_.second);
    }

  private:
    QString time_, id_;
    std::pair<std::string, std::string> before_;
};

// The newest unread message and "下一条" (dqxx.asp): the count drops before each fetch, whatever
// the fetch brings.
class NextUnreadScenario : public MessagingScenario {
  public:
    using MessagingScenario::MessagingScenario;
    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/dqxx.asp"}; }
    void Open() override {
        for (int i = 1; i <= 4; ++i) QVERIFY(fixture_.SendToSelf("第" + std::to_string(i) + "条未读"));
        fixture_.badge->setText("4");
        fixture_.messenger->OpenMessageCentre();
        QVERIFY(fixture_.messenger->view());
        QVERIFY2(Shown().contains("未读"), qPrintable(Shown()));
        QCOMPARE(fixture_.badge->text(), QString("3"));
    }
    void Act() override {
        badge_ = fixture_.badge->text().toInt();
        QTest::mouseClick(Control<QPushButton>(fixture_.messenger->view(), "按钮EX_下一条_确定"),
                          Qt::LeftButton);
    }
    void CheckFailed(Outcome outcome) override {
        QCOMPARE(fixture_.badge->text(), QString::number(badge_ - 1));
        if (outcome == Outcome::Garbled)
            QVERIFY2(Shown().contains("未读"), qPrintable(Shown()));
        else
            QCOMPARE(Shown(), QString());
    }
    void CheckAnswered() override {
        QCOMPARE(fixture_.badge->text(), QString::number(badge_ - 1));
        QVERIFY2(Shown().contains("未读"), qPrintable(Shown()));
    }

  private:
    int badge_ = 0;
};

// The composer, addressed to the agent himself so that the service's store can be read back:
// a send that fails keeps every character, and what the service holds is the whole message.
class ComposerScenario : public MessagingScenario {
  public:
    ComposerScenario(messaging_test::MessagingFixture& fixture, bool emoticon)
        : MessagingScenario(fixture), emoticon_(emoticon) {}
    std::vector<std::string> Pages() const override {
        if (emoticon_) return {"soft/lnl/lnl/lnlupload/upchat.asp", "soft/lnl/lnldl/send_message.asp"};
        return {"soft/lnl/lnldl/send_message.asp"};
    }
    void Open() override {
        fixture_.messenger->ContactService();
        window_ = fixture_.messenger->composer();
        // Its initialisation's tick now.
        if (auto* initialising = window_->findChild<ui::OneShotTimer*>("时钟_初始化聊天"))
            initialising->Arm(0);
        QTRY_VERIFY(!window_->Initialising());
        Control<QLineEdit>(window_, "编辑框_接收对象")
            ->setText(QString::fromStdString(fixture_.session.agentName));
        testing_support::TypeText(window_->composer(), kText);
        if (emoticon_) {
            window_->OpenEmoticons();
            QTest::mouseClick(window_->emoticons()->Cell(1, 1), Qt::LeftButton);
        }
        typed_ = window_->composer()->Fragment();
    }
    void Act() override {
        QTest::mouseClick(Control<QPushButton>(window_, "按钮EX_发送消息"), Qt::LeftButton);
    }
    void CheckFailed(Outcome outcome) override {
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->composer()->Fragment(), typed_);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("警告"));
        CheckShownReply(box->content(), outcome);
        // A message the service kept anyway (its answer was lost) is whole.
        if (fixture_.Unread() > 0) CheckStoredWhole();
    }
    void CheckAnswered() override {
        QVERIFY(!window_->isVisible());
        QVERIFY(fixture_.Unread() > 0);
        CheckStoredWhole();
    }

  private:
    void CheckStoredWhole() {
        const core::protocol::Fields newest = fixture_.TakeNewest();
        QVERIFY(newest.size() > 3);
        const QString content = QString::fromStdString(newest[3]);
        QVERIFY2(content.contains(kText), qPrintable(content));
        if (emoticon_) QVERIFY2(content.contains("<IMG", Qt::CaseInsensitive), qPrintable(content));
    }

    const QString kText = QStringLiteral("可靠性测试：消息完整到达");
    bool emoticon_;
    messaging::SendMessageWindow* window_ = nullptr;
    std::string typed_;
};

}  // namespace

class MessagingFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(fixture_.Start()); }
    void init() {
        QVERIFY(fixture_.Reset());
        fixture_.Fresh();
    }
    void cleanup() {
        scenario_.reset();
        fixture_.Finish();
    }

    void everyFault_data() {
        reliability::AddRows({"MessageListWindow", "MessageViewWindow opened from the list",
                              "MessageViewWindow next unread", "SendMessageWindow",
                              "SendMessageWindow with an emoticon"});
    }
    void everyFault() {
        reliability::RunFetchedRow(fixture_.service(), scenario_,
                                   [this](const QString& window) { return Make(window); });
    }

  private:
    std::unique_ptr<reliability::Scenario> Make(const QString& window) {
        if (window == "MessageListWindow") {
            // A reply with fewer than two records leaves the list empty and the page label as it was,
            // with no message.
            return std::make_unique<reliability::PagedListScenario>(
                reliability::PagedListScenario::Design{.pages = {"soft/lnl/lnldl/dxx.asp"},
                                                       .textColumn = messaging::kTitleColumn,
                                                       .keepsPageLabel = true,
                                                       .showsMessage = false},
                [this] { return &fixture_.messenger->OpenList()->list(); },
                [this](const std::string& base) { fixture_.session.baseAddress = base; });
        }
        if (window == "MessageViewWindow opened from the list")
            return std::make_unique<OpenedMessageScenario>(fixture_);
        if (window == "MessageViewWindow next unread") return std::make_unique<NextUnreadScenario>(fixture_);
        if (window == "SendMessageWindow") return std::make_unique<ComposerScenario>(fixture_, false);
        if (window == "SendMessageWindow with an emoticon")
            return std::make_unique<ComposerScenario>(fixture_, true);
        return nullptr;
    }

    messaging_test::MessagingFixture fixture_;
    std::unique_ptr<reliability::Scenario> scenario_;
};

QTEST_MAIN(MessagingFaultsTest)
#include "messaging_faults_test.moc"
