// MyInfoWindow, WithdrawalQueryWindow and EditIdentityWindow against the local service: the info
// labels, the avatar, the regions and their paging, the buttons of the window, the income list of
// a year, and the identity set once through its confirmation.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "core/digest.h"
#include "core/number.h"
#include "core/protocol/finance_endpoints.h"
#include "finance/confirm_actions.h"
#include "finance/edit_identity_window.h"
#include "finance/my_info_window.h"
#include "finance/withdrawal_query_window.h"
#include "finance_window_test.h"
#include "suite/test_day.h"
#include "testing/named_controls.h"
#include "ui/clipboard.h"
#include "ui/message_box_window.h"

using testing_support::Control;

using finance_test::kGreen;
using finance_test::kRed;
using finance_test::kYellow;

// Qt Test runs the private slots in the order they are declared, and that order matters: the
// service and its data are shared by the whole run, and the last test changes them for good. The
// session and the window are made anew for each test. Most tests on the main window call Open,
// then WaitLoaded, then read controls by their object names.
class MyInfoWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // Started once and without the fixed seed date, so a test that needs 2015 sets the client's
    // clock itself.
    void initTestCase() { QVERIFY(service_.Start()); }
    // Runs before each test and each data row. Agent 0 is the default; a test that needs agent 1
    // logs in again over this session.
    void init() { QVERIFY(service_.LoginAs(0, session_)); }
    // Runs even when a check has ended the test early, so a fault or a changed clock never reaches
    // the next test.
    void cleanup() {
        // The box can be a child of window_, so it goes before its parent. Deleting null is
        // harmless when no box is there.
        delete ui::MessageBoxWindow::Instance();
        window_.reset();
        core::SetClockForTesting(std::nullopt);
        QVERIFY(service_.ClearFaults());
    }

    void labelsAvatarAndRegions() {
        Open();
        QCOMPARE(Info().AgentName()->text(), QString("代理用户名：daili001"));
        // Read before anything has loaded: the dash is the placeholder until the first reply
        // arrives.
        QCOMPARE(Info().Balance()->text(), QString("可用余额：-元"));
        WaitLoaded();
        // The test reads the same record for itself, because the balance to expect comes from the
        // service's data. The balance is the third field, index 2.
        const auto info = core::protocol::ReadRecord(
            core::protocol::SendDetailed(core::protocol::MyInfo(service_.base())), 4);
        QVERIFY(info.HasValue());
        QCOMPARE(Info().RecommendedRate()->text(), QString("推荐代理佣金比例：20%"));
        QCOMPARE(Info().SubAgentRate()->text(), QString("子级代理佣金比例：10%"));
        QCOMPARE(Info().Balance()->text(),
                 QString("可用余额：%1元")
                     .arg(QString::fromStdString(core::FormatMoney(core::ReadNumber(info.value[2])))));
        QCOMPARE(Info().SmsBalance()->text(), QString("短信余额：200"));
        QCOMPARE(Info().Regional()->text(), QString("区域代理：是"));
        // The avatar is awaited apart from the labels, since WaitLoaded does not cover it.
        QTRY_VERIFY(window_->AvatarChecked());
        QVERIFY(window_->AvatarFromService());

        ui::Grid* grid = window_->RegionGrid();
        // Ten rows here and one on the second page: this agent has eleven regions.
        QCOMPARE(grid->RowCount(), 10);
        QCOMPARE(Text("标签EX_页数"), QString("1/2"));
        QCOMPARE(grid->CellText(1, 2), QString("北京"));
        QCOMPARE(grid->CellText(1, 5), QString("独享"));
        // Column 5 is coloured by its value: red for 独享, yellow for 共享. Rows and columns of the
        // grid count from 1.
        QVERIFY(grid->CellColour(1, 5) == kRed);
        QCOMPARE(grid->CellText(2, 5), QString("共享"));
        QVERIFY(grid->CellColour(2, 5) == kYellow);
        QCOMPARE(grid->CellText(1, 6), QString("10"));
        // Region paging queries at once; the second page numbers from 1 again.
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QCOMPARE(grid->RowCount(), 1);
        QCOMPARE(grid->CellText(1, 1), QString("1"));
        QCOMPARE(grid->CellText(1, 2), QString("厦门"));
        QCOMPARE(Text("标签EX_页数"), QString("2/2"));
        // Already on the last page, so this click must leave the page at 2.
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QCOMPARE(window_->Regions().state().page, 2);
        FINANCE_VERIFY_NAMED(window_.get());
    }

    void agentWithoutRegionsOrAvatar() {
        // Replaces the session that init made for agent 0.
        QVERIFY(service_.LoginAs(1, session_));
        // The service has no avatar for him.
        core::protocol::Call head =
            core::protocol::Avatar(service_.base(), core::ShortMd5(session_.agentName));
        // A HEAD request asks for the status without the picture. The 404 proves the precondition,
        // so the default avatar below cannot come from some other failure.
        head.method = core::http::Method::Head;
        QCOMPARE(core::protocol::SendDetailed(head).status, 404L);
        Open();
        WaitLoaded();
        QCOMPARE(Info().Regional()->text(), QString("区域代理：否"));
        QCOMPARE(window_->RegionGrid()->RowCount(), 0);
        QVERIFY(Info().RegionNote()->isVisible());
        QCOMPARE(Text("标签_区域提示"), QString("您还不是区域代理"));
        // AvatarChecked says that the lookup has ended, AvatarFromService how it ended; here it
        // ends on the built-in picture.
        QTRY_VERIFY(window_->AvatarChecked());
        QVERIFY(!window_->AvatarFromService());
        QCOMPARE(Control<ui::PictureBox>(window_.get(), "图片框_头像")->picture(),
                 QString(":/lnldl/images/avatar_default.png"));
    }

    void infoReplyOfOtherThanFourFieldsChangesNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");  // the beginning of what the window says of it
        // Just the beginning is given, as the rest of the notice is the reason and is not pinned
        // down here.
        QTest::newRow("error page") << "http500"
                                    << "余额等信息没有更新：";
        QTest::newRow("no reply") << "drop"
                                  << "没有收到服务器的应答，余额等信息没有更新，请稍后刷新。";
    }
    void infoReplyOfOtherThanFourFieldsChangesNothing() {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        // Set before Open, so that the window's first load already meets it. The fault covers this
        // one page, which is why the regions still arrive.
        QVERIFY(service_.SetFault("soft/lnl/lnldl/myxx.asp", fault.toStdString()));
        Open();
        WaitLoaded();
        QCOMPARE(Info().RecommendedRate()->text(), QString("推荐代理佣金比例：-"));
        QCOMPARE(Info().Balance()->text(), QString("可用余额：-元"));
        QCOMPARE(Info().SmsBalance()->text(), QString("短信余额：-"));
        QCOMPARE(window_->RegionGrid()->RowCount(), 10);  // the regions still come
        // The labels are not passed off as read: the window says they could not be.
        QVERIFY2(Text("标签_信息提示").startsWith(said), qPrintable(Text("标签_信息提示")));
        // From here on the recovery is tested: with the fault gone, a refresh must fill the labels
        // and empty the notice.
        QVERIFY(service_.ClearFaults());
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_刷新我的代理信息"), Qt::LeftButton);
        // The click starts a one-second wait; arming the timer with 0 cuts it short. The refresh
        // button coming back on marks the end of the load.
        Timer()->Arm(0);
        QTRY_VERIFY(Control<QPushButton>(window_.get(), "按钮EX_刷新我的代理信息")->isEnabled());
        QCOMPARE(Info().RecommendedRate()->text(), QString("推荐代理佣金比例：20%"));
        QCOMPARE(Text("标签_信息提示"), QString());
    }

    // A session the service forgot, with nobody to log in again: the old balances are said to be
    // old, and "请先登录" says nothing about the agent's regions.
    void aLostSessionIsNoAnswerAboutTheAgent() {
        Open();
        WaitLoaded();
        // Kept from the good first load, to show later that the failed refresh left it alone.
        const QString balance = Info().Balance()->text();
        // Dropped after the first load, so that there are old values on show when the refresh
        // fails.
        QVERIFY(service_.local().DropSessions());
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_刷新我的代理信息"), Qt::LeftButton);
        Timer()->Arm(0);
        QTRY_VERIFY(Control<QPushButton>(window_.get(), "按钮EX_刷新我的代理信息")->isEnabled());
        QCOMPARE(Info().Balance()->text(), balance);
        QCOMPARE(Text("标签_信息提示"), QString("余额等信息没有更新：请先登录"));
        // The answer from the first load stays. Taking the login notice for "no regions" would
        // turn this into 否.
        QCOMPARE(Info().Regional()->text(), QString("区域代理：是"));
    }

    // The balance as a hostile service writes it: named, never shown as money; an amount with more
    // decimals is rounded to the cent.
    void aBalanceThatIsNoAmountIsNamed_data() {
        // The raw third field of the record, as the service sends it.
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1e308") << "1e308"
                               << "可用余额：无效金额\"1e308\"";
        QTest::newRow("NaN") << "NaN"
                             << "可用余额：无效金额\"NaN\"";
        QTest::newRow("inf") << "inf"
                             << "可用余额：无效金额\"inf\"";
        QTest::newRow("beyond the money type") << "10000000000000"
                                               << "可用余额：无效金额\"10000000000000\"";
        // 1234.5678 is rounded up to 1234.57, as the third decimal is a 7.
        QTest::newRow("four decimals") << "1234.5678"
                                       << "可用余额：1234.57元";
        QTest::newRow("below zero") << "-30.5"
                                    << "可用余额：-30.5元";
    }
    void aBalanceThatIsNoAmountIsNamed() {
        QFETCH(QString, balance);
        QFETCH(QString, shown);
        // The whole reply is replaced by a record of four fields in which just the balance varies.
        // "NaN", for example, is sent as "20%,10%,NaN,200".
        QVERIFY(service_.SetFault("soft/lnl/lnldl/myxx.asp", "reply",
                                  "20%,10%," + balance.toStdString() + ",200"));
        Open();
        WaitLoaded();
        QCOMPARE(Info().Balance()->text(), shown);
        // A bad balance must not cost the agent the other labels of the same record.
        QCOMPARE(Info().SmsBalance()->text(), QString("短信余额：200"));
    }

    void refreshAndF5() {
        Open();
        WaitLoaded();
        auto* refresh = Control<QPushButton>(window_.get(), "按钮EX_刷新我的代理信息");
        // The button goes off at once, while the query itself waits for the one-second timer. That
        // gap is what the F5 check below uses.
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(!refresh->isEnabled());
        QCOMPARE(Timer()->period(), 1000);
        QTest::keyClick(window_.get(), Qt::Key_F5);  // ignored: the picture shows
        QCOMPARE(Timer()->period(), 1000);
        // Waits out the real second instead of arming the timer with 0, because the period is part
        // of what is checked.
        QTRY_VERIFY(refresh->isEnabled());
        // With the load over, F5 does the same as the button: it starts the wait and turns the
        // button off.
        QTest::keyClick(window_.get(), Qt::Key_F5);
        QCOMPARE(Timer()->period(), 1000);
        QVERIFY(!refresh->isEnabled());
    }

    void buttonsOfTheWindow() {
        // Takes the links the window opens, so the test can read them without a browser.
        testing_support::LinkRecorder links;
        QWidget* smsOwner = nullptr;
        // Built here and not by Open, because the callback for the SMS top-up has to be passed in.
        // The window must name itself as the owner.
        window_ = std::make_unique<finance::MyInfoWindow>(
            nullptr, session_, [&](QWidget* owner, std::function<void()>) { smsOwner = owner; });
        window_->show();
        QTest::mouseClick(Info().SmsTopUp(), Qt::LeftButton);
        QCOMPARE(smsOwner, static_cast<QWidget*>(window_.get()));
        QCOMPARE(Info().SmsTopUp()->accessibleName(), QString("增加短信余额"));

        QTest::mouseClick(Info().WebPage(), Qt::LeftButton);
        QCOMPARE(links.opened.size(), std::size_t(1));
        QCOMPARE(links.opened[0].toString(), QString::fromStdString(service_.base() + "lnldl/"));

        QTest::mouseClick(Info().RegionNote(), Qt::LeftButton);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), QString("区域代理为商业代理，可联系客服获取区域代理权限"));
        // The box belongs to this window, not to the desktop.
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(window_.get()));

        QTest::mouseClick(Info().IncomeRecords(), Qt::LeftButton);
        // A QPointer turns null when its object is destroyed, which is how the wait below sees the
        // deletion. A plain pointer would dangle.
        QPointer<finance::WithdrawalQueryWindow> income =
            window_->findChild<finance::WithdrawalQueryWindow*>();
        QVERIFY(income && income->isVisible());
        QVERIFY(income->isModal());
        income->close();
        QTRY_VERIFY(!income);  // destroyed on close

        QTest::mouseClick(Info().Identity(), Qt::LeftButton);
        QPointer<finance::EditIdentityWindow> identity = window_->IdentityWindow();
        QVERIFY(identity && identity->isVisible());
        // A second click while the first identity window is still open.
        QTest::mouseClick(Info().Identity(), Qt::LeftButton);
        QCOMPARE(window_->IdentityWindow(), identity.data());  // one at a time
    }

    // No browser starts, or the desktop's opener starts and fails, or there is none: the agent is
    // told the page's address, to open it himself, and can copy it.
    void theAgentPageIsNamedWithoutABrowser_data() {
        QTest::addColumn<QString>("opener");  // empty: no browser starts (the recorder says so)
        QTest::newRow("no browser starts") << "";
        QTest::newRow("the opener fails") << "exit 3";
        QTest::newRow("no opener at all") << "none";
    }
    void theAgentPageIsNamedWithoutABrowser() {
        QFETCH(QString, opener);
        std::optional<testing_support::LinkRecorder> links;
        std::optional<testing_support::FakeOpener> desktop;
        if (opener.isEmpty()) {
            links.emplace();
            // Makes the recorder report that the link was not opened.
            links->answer = false;
        } else {
            // Comes before the fake opener is put in place, so a row that cannot run here is
            // skipped first. The null string stands for a desktop without an opener.
            SKIP_WITHOUT_FAKE_OPENER(opener == "none" ? QString() : opener);
            desktop.emplace(opener == "none" ? QString() : opener);
        }
        const QString page = QString::fromStdString(service_.base() + "lnldl/");
        Open();
        QTest::mouseClick(Info().WebPage(), Qt::LeftButton);
        if (links) QCOMPARE(links->opened.size(), std::size_t(1));
        // The opener is a process of its own, so its arguments are awaited. It must get the
        // address as its single argument. In the "none" row there is no program to ask.
        if (desktop && opener != "none") QTRY_COMPARE(desktop->Arguments(), QStringList{page});
        // Awaited, because a failing opener is known to have failed only after it has run.
        QTRY_VERIFY(ui::MessageBoxWindow::Instance() && ui::MessageBoxWindow::Instance()->isVisible());
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), "浏览器没有打开，请在浏览器中打开以下地址查看代理网页：" + page);
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(window_.get()));
        auto* copy = testing_support::Control<QPushButton>(box, "按钮EX_复制");
        QVERIFY(copy->isVisible());
        QTest::mouseClick(copy, Qt::LeftButton);
        // The clipboard gets the bare address, without the sentence around it in the box.
        QCOMPARE(ui::ClipboardText(), page);
        QCOMPARE(copy->text(), QString("已复制"));
    }

    // The rows give the bySystem column: true closes the window through close(), false through its
    // own button.
    void closeOnlyHides_data() { testing_support::AddCloseWays(); }
    void closeOnlyHides() {
        QFETCH(bool, bySystem);
        Open();
        WaitLoaded();
        if (bySystem)
            window_->close();
        else
            QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮_关闭"), Qt::LeftButton);
        QVERIFY(window_->isHidden());
        // Shown again without another wait: the label still holds its value, so the window object
        // outlived the closing.
        window_->show();
        QCOMPARE(Info().SmsBalance()->text(), QString("短信余额：200"));
    }

    // Opened in 2015: the year's range, the order and the page, as the service reads them.
    void incomeQueryOfTheYear2015() {
        // Must come before the window is built and opened, as its starting year follows this
        // clock.
        core::SetClockForTesting(finance_test::SeedNoon());
        finance::WithdrawalQueryWindow income(nullptr, session_);
        income.Open();
        // QueryFor gives the call for the current state, so the request can be read while the list
        // is still waiting on its timer. The range runs from the first to the last second of the
        // year, newest first.
        QCOMPARE(finance_test::DecodedBody(income.List().QueryFor(income.state()).call),
                 QString("qsn=2015-01-01 00:00:00&jsn=2015-12-31 23:59:59&paixu=DESC&page=1"));
        QCOMPARE(income.List().timer().period(), 1000);
        QVERIFY(income.List().Loading());
        auto* year = Control<ui::YearBox>(&income, "组合框EX_提现时间列表");
        // The years are filled in by opening the popup: 2015, 2014 and 2013. It is opened twice to
        // show that the second time does not add them again.
        year->showPopup();
        year->hidePopup();
        QCOMPARE(year->count(), 3);
        QCOMPARE(year->itemText(0), QString("2015"));
        QCOMPARE(year->itemText(2), QString("2013"));
        year->showPopup();
        year->hidePopup();
        QCOMPARE(year->count(), 3);
        // Nothing in 2015: the service's message, "0/0".
        QSignalSpy loads(&income.List(), &ui::PagedList::loaded);
        // The spy is attached after Open but still in time, since the load waits for the timer and
        // the timer needs the event loop that this wait runs.
        QTRY_COMPARE(loads.count(), 1);
        QCOMPARE(Control<QLabel>(&income, "标签_加载数据提示")->text(), QString("暂无收支记录"));
        QCOMPARE(Control<QLabel>(&income, "标签EX_页数")->text(), QString("0/0"));
        FINANCE_VERIFY_NAMED(&income);
        QCOMPARE(income.accessibleName(), QString("我的收支查询"));
    }

    void incomeRowsAndTheirColours() {
        // The clock is left alone here, so the window opens on the real current year.
        finance::WithdrawalQueryWindow income(nullptr, session_);
        income.Open();
        QSignalSpy loads(&income.List(), &ui::PagedList::loaded);
        QTRY_COMPARE(loads.count(), 1);
        ui::Grid* grid = income.ListGrid();
        // The current year is never empty, not even on 1 January.
        QVERIFY(grid->RowCount() > 0);
        QCOMPARE(Control<QLabel>(&income, "标签EX_页数")->text(),
                 QString("1/%1").arg(income.state().totalPages));
        QVERIFY(Control<QPushButton>(&income, "按钮EX_刷新提现列表")->isEnabled());
        bool settled = false;
        CheckIncomeRows(*grid, settled);
        // A failed check inside the helper returns from the helper alone. Without this line the
        // test would carry on after the failure.
        if (QTest::currentTestFailed()) return;

        // A year of many movements has settled ones, in red.
        auto* year = Control<ui::YearBox>(&income, "组合框EX_提现时间列表");
        // Setting the text does not count as choosing a year, so the signal is sent by hand, as a
        // pick from the list would send it.
        year->setEditText(QString::number(testing_support::FullHistoryYear()));
        emit year->itemChosen(year->currentText());
        // The spy counts from its creation, so this second query brings the count to 2 and the one
        // below to 3.
        QTRY_COMPARE(loads.count(), 2);
        QVERIFY(grid->RowCount() > 0);
        // CheckIncomeRows can raise the flag but never lowers it, so it is cleared before the next
        // page is looked at.
        settled = false;
        CheckIncomeRows(*grid, settled);
        if (QTest::currentTestFailed()) return;
        // The newest movements come first, so the settled ones may all lie on later pages. More
        // than one page is therefore accepted in place of a red row.
        QVERIFY(settled || income.state().totalPages > 1);

        // Another year: page 1, the refresh button off until the query has ended.
        income.state().page = 2;
        // The state was just put on page 2 by hand, so that the return to page 1 below is a real
        // change.
        year->setEditText("2015");
        emit year->itemChosen("2015");
        // Checked without waiting: the page is reset while the choice is handled, before the query
        // runs.
        QCOMPARE(income.state().page, 1);
        QVERIFY(!Control<QPushButton>(&income, "按钮EX_刷新提现列表")->isEnabled());
        QCOMPARE(income.List().timer().period(), 1000);
        QCOMPARE(Control<QLabel>(&income, "标签_加载数据提示")->text(), QString("正在刷新数据，请稍后"));
        QTRY_COMPARE(loads.count(), 3);
        QVERIFY(Control<QPushButton>(&income, "按钮EX_刷新提现列表")->isEnabled());
    }

    void identityAlreadySetOpensReadOnly() {
        // Agent 1 is the one whose identity the demo data already holds.
        QVERIFY(service_.LoginAs(1, session_));
        finance::EditIdentityWindow identity(nullptr, session_);
        identity.show();
        auto* name = Control<QLineEdit>(&identity, "编辑框_代理姓名");
        auto* number = Control<QLineEdit>(&identity, "编辑框_代理身份证");
        // Compared right after show() with no wait, so the window must have read the identity by
        // then.
        QCOMPARE(name->text(), QString("李娜"));
        QCOMPARE(number->text(), QString("110101199003074514"));
        QVERIFY(name->isReadOnly() && number->isReadOnly());
        // The button still answers when the identity is set: it explains the refusal instead of
        // asking for confirmation.
        QTest::mouseClick(Control<QPushButton>(&identity, "按钮EX_更新代理信息"), Qt::LeftButton);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), QString("身份信息只能设置一次，无法再次设置！"));
        FINANCE_VERIFY_NAMED(&identity);
        QCOMPARE(identity.accessibleName(), QString("设置身份信息"));
    }

    // Opened, the window has the focus in 姓名, set or not; typed text lands there.
    void identityOpensWithTheFocusInTheName_data() {
        QTest::addColumn<int>("agent");
        QTest::addColumn<QString>("typed");
        // The key lands in an empty, editable box and leaves "w".
        QTest::newRow("not set yet") << 0 << "w";
        // The box is read-only, so the same key must leave the name as it was.
        QTest::newRow("set, read-only") << 1 << "李娜";
    }
    void identityOpensWithTheFocusInTheName() {
        QFETCH(int, agent);
        QFETCH(QString, typed);
        QVERIFY(service_.LoginAs(agent, session_));
        finance::EditIdentityWindow identity(nullptr, session_);
        identity.show();
        // The application has no dependable focus widget until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&identity));
        auto* name = Control<QLineEdit>(&identity, "编辑框_代理姓名");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
        // Sent to whatever has the focus, not to the name box directly; otherwise the text would
        // prove nothing about the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W);
        QCOMPARE(name->text(), typed);
    }

    void emptyBoxesAreRefusedBeforeSending_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("notice");
        // One box is empty in each row, so the notice shows which check refused it.
        QTest::newRow("no name") << ""
                                 << "110101199003074514"
                                 << "姓名不能为空！";
        QTest::newRow("no number") << "王小明"
                                   << ""
                                   << "身份证号不能为空！";
    }
    void emptyBoxesAreRefusedBeforeSending() {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, notice);
        finance::EditIdentityWindow identity(nullptr, session_);
        identity.show();
        // The precondition: agent 0 has no identity yet. It holds because the test that sets one
        // is declared last.
        QVERIFY(!identity.IdentitySet());
        Control<QLineEdit>(&identity, "编辑框_代理姓名")->setText(name);
        Control<QLineEdit>(&identity, "编辑框_代理身份证")->setText(number);
        QTest::mouseClick(Control<QPushButton>(&identity, "按钮EX_更新代理信息"), Qt::LeftButton);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), notice);
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(&identity));
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        // Asks the service itself whether anything was saved. Its notice is not a record of two
        // fields, so it arrives in message.
        QCOMPARE(core::protocol::ReadRecord(
                     core::protocol::SendDetailed(core::protocol::MyIdentity(service_.base())), 2)
                     .message,
                 std::string("未设置身份信息"));
    }

    void failedIdentityRequestSaysNoAnswerCame() {
        finance::EditIdentityWindow identity(nullptr, session_);
        Control<QLineEdit>(&identity, "编辑框_代理姓名")->setText("王小明");
        Control<QLineEdit>(&identity, "编辑框_代理身份证")->setText("11010119900307451X");
        // A copy, so that session_ keeps its good address. The window was built with the good one,
        // and just the confirmed request goes to the unreachable base.
        core::Session unreachable = session_;
        unreachable.baseAddress = testing_support::UnreachableBase();
        ui::MessageBoxWindow* box = ConfirmAndOk(unreachable, &identity);
        QCOMPARE(box->title(), QString("设置结果"));
        QCOMPARE(box->content(), QString("没有收到服务器的应答，请检查网络后重试。"));
        // The confirmation box stays open to show the outcome, and does not close on OK.
        QVERIFY(box->isVisible());
    }

    // Last: it sets the demo agent's identity for good.
    void identityIsSentThroughTheConfirmation() {
        finance::EditIdentityWindow identity(nullptr, session_);
        identity.show();
        Control<QLineEdit>(&identity, "编辑框_代理姓名")->setText("王小明");
        // Too short to be a number, but not empty, so it passes the window's own check and gets as
        // far as the confirmation.
        Control<QLineEdit>(&identity, "编辑框_代理身份证")->setText("12345");
        QTest::mouseClick(Control<QPushButton>(&identity, "按钮EX_更新代理信息"), Qt::LeftButton);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QCOMPARE(box->title(), QString("设置确认"));
        QCOMPARE(box->content(), QString("身份信息设置后不能修好，确定设置身份信息吗？"));
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isVisible());
        // The result appears in the same box: its title and text change and the cancel button
        // goes, as nothing is left to cancel.
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QCOMPARE(box->title(), QString("设置结果"));
        QCOMPARE(box->content(), QString("身份证号格式不正确"));
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isHidden());

        // Accepted: said so, and the boxes show the identity read-only, as one already set; the
        // edits are read at the moment OK is pressed.
        Control<QLineEdit>(&identity, "编辑框_代理身份证")->setText("11010119900307451X");
        // A new confirmation for the corrected number. The identity window is the same one, which
        // shows that a refusal leaves it open for another try.
        ui::MessageBoxWindow* accepted = ConfirmAndOk(session_, &identity);
        QCOMPARE(ui::MessageBoxWindow::Instance(), accepted);
        QVERIFY(accepted->isVisible());
        QCOMPARE(accepted->title(), QString("设置成功"));
        QCOMPARE(accepted->content(), QString("身份信息设置成功！"));
        QVERIFY(Control<QPushButton>(accepted, "按钮EX_取消")->isHidden());
        QVERIFY(identity.IdentitySet());
        QVERIFY(Control<QLineEdit>(&identity, "编辑框_代理姓名")->isReadOnly());
        QVERIFY(Control<QLineEdit>(&identity, "编辑框_代理身份证")->isReadOnly());
        // On a result, OK just closes the box; it must not send the identity a second time.
        QTest::mouseClick(Control<QPushButton>(accepted, "按钮EX_信息框_确定"), Qt::LeftButton);
        QVERIFY(!accepted->isVisible());
        QTest::mouseClick(Control<QPushButton>(&identity, "按钮EX_更新代理信息"), Qt::LeftButton);
        QCOMPARE(ui::MessageBoxWindow::Instance()->content(),
                 QString("身份信息只能设置一次，无法再次设置！"));
        // The service's own record is compared, so the success box alone is not taken as proof.
        QCOMPARE(core::protocol::ReadRecord(
                     core::protocol::SendDetailed(core::protocol::MyIdentity(service_.base())), 2)
                     .value,
                 (core::protocol::Fields{"王小明", "11010119900307451X"}));
        // Opened again, it is read-only.
        finance::EditIdentityWindow again(nullptr, session_);
        // This window starts with nothing from the first one, so the identity it knows of has come
        // from the service.
        QVERIFY(again.IdentitySet());
    }

  private:
    // The rows of a page of the income list: numbered, amounts and balances in yuan, coloured by
    // sign and state; `settled` is set when one of them is settled.
    static void CheckIncomeRows(const ui::Grid& grid, bool& settled) {
        // Numbering starts at 1 on every page checked. An empty grid passes without a check, so
        // the callers test the row count first.
        for (int row = 1; row <= grid.RowCount(); ++row) {
            QCOMPARE(grid.CellText(row, 1), QString::number(row));
            const QString amount = grid.CellText(row, 3);
            QVERIFY(amount.endsWith("元") && grid.CellText(row, 4).endsWith("元"));
            // The colour follows the sign of the text: "-30.5元" is green, and an amount without a
            // minus, zero included, is red.
            QVERIFY(grid.CellColour(row, 3) == (amount.startsWith('-') ? kGreen : kRed));
            const bool isSettled = grid.CellText(row, 6) == "已结算";
            // Once true it stays true, so one settled row is enough for the whole page.
            settled = settled || isSettled;
            // Settled rows are red in column 6 and those in another state white.
            QVERIFY(grid.CellColour(row, 6) == (isSettled ? kRed : QColor(0xFF, 0xFF, 0xFF)));
        }
    }

    void Open() {
        // Returns with the first load still waiting on its timer; a test that needs loaded values
        // calls WaitLoaded next.
        window_ = std::make_unique<finance::MyInfoWindow>(nullptr, session_);
        window_->show();
    }
    // The info record and the first region page are shown: the picture goes, refresh is back.
    void WaitLoaded() {
        // Confirms first that the load was set to start after one second. The wait that follows
        // runs the event loop, without which the timer would never fire.
        QCOMPARE(Timer()->period(), 1000);
        QTRY_VERIFY(Control<ui::LoadingPicture>(window_.get(), "图片框EX_代理加载")->isHidden());
        QVERIFY(Control<QPushButton>(window_.get(), "按钮EX_刷新我的代理信息")->isEnabled());
    }
    QString Text(const char* label) const { return Control<QLabel>(window_.get(), label)->text(); }
    // A fresh view of the current window on each call, so nothing is kept that could point into a
    // window already replaced.
    testing_support::MyInfoControls Info() const { return {window_.get()}; }
    // The timer that delays the info load. Tests read its period, or arm it with 0 to skip the
    // wait.
    ui::OneShotTimer* Timer() const {
        return Control<ui::OneShotTimer>(window_.get(), "时钟_初始化我的信息");
    }
    // Shows the confirmation directly, without the window's update button, so the session that
    // sends can differ from the one the window was built with. The request is made when OK is
    // clicked. The returned box is the shared instance, which cleanup deletes, so the caller must
    // not.
    static ui::MessageBoxWindow* ConfirmAndOk(const core::Session& session,
                                              finance::EditIdentityWindow* window) {
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Show(
            session, window, finance::kSetIdentityTitle, "确定吗？", ui::MessageBoxWindow::Kind::Confirmation,
            finance::SetIdentityAction(session, window));
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        return box;
    }

    finance_test::Service service_;
    // The windows are built with this session, and init overwrites it in place. cleanup has
    // destroyed window_ by then.
    core::Session session_;
    std::unique_ptr<finance::MyInfoWindow> window_;
};

// Supplies main with a QApplication, which the widgets need before the first of them is built.
QTEST_MAIN(MyInfoWindowsTest)
#include "my_info_windows_test.moc"
