// The paged-list pattern against the local service: rows and "page/total", messages and "0/0",
// paging within the total, the sort toggle back to page 1, the deferred load, one query at a time.
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/replies.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "ui/paged_list.h"

using testing_support::Control;

namespace {

// The agent's users of one kind, one cell per row: the account.
ui::PageResult AccountRows(const core::http::Response& reply, const core::ListState&) {
    // The kind, message and page total are copied whatever kind of reply came, so a reply that is
    // only a message still yields a complete result with no rows.
    const auto list = core::protocol::ReadList(reply, 7);
    ui::PageResult result;
    result.kind = list.kind;
    result.message = QString::fromStdString(list.message);
    result.totalPages = list.value.totalPages;
    // Each service row becomes a grid row of one cell, to match the single column init() adds.
    // Reading row[0] needs every row to have at least one field.
    for (const auto& row : list.value.rows) result.rows.push_back({{QString::fromStdString(row[0])}});
    return result;
}

}  // namespace

// Drives a real PagedList by calls and mouse clicks, then reads back the widgets and the shared
// state_. Tests steer the next query through base_, kind_ and keepsLabel_, and rowFunctionRuns_
// tells how many replies were turned into rows. The service lives for the whole run, while window,
// widgets and state are made anew for each test and each data row.
class PagedListTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs no test function when this check fails, so the others can count on a logged-in
    // service.
    void initTestCase() { QVERIFY(testing_support::StartAndLogIn(service_)); }

    void init() {
        // Set again each time because a data row of messageShowsInTheHintWithNoPages leaves base_
        // at an unreachable address.
        base_ = service_.base();
        kind_ = 2;
        keepsLabel_ = false;
        rowFunctionRuns_ = 0;
        // Reset before the widgets are built, since the page bar and the list are both handed this
        // same object and work on it from then on.
        state_ = core::ListState{};
        window_ = std::make_unique<QWidget>();
        window_->resize(800, 600);
        grid_ = new ui::Grid(window_.get(), "超级列表框EX_测试", QRect(0, 0, 600, 400));
        grid_->AddColumn("用户账号", 130);
        bar_ = new ui::PageBar(window_.get(), state_, {10, 420}, {40, 420}, {110, 420});
        picture_ = new ui::LoadingPicture(window_.get(), "图片框EX_代理加载", QRect(200, 200, 168, 24));
        hint_ = new ui::SpokenLabel(window_.get(), "标签_加载数据提示", ui::kHintRole, QString(), QRect());
        toggle_ = new ui::SortToggle(window_.get(), "图片框_代理排序", {700, 0});
        // The lambda runs for each query and reads base_, kind_ and keepsLabel_ at that moment, so
        // a test can change them between two loads without building the list again.
        list_ = new ui::PagedList(
            window_.get(), state_, {grid_, bar_, picture_, hint_, toggle_},
            [this](const core::ListState& state) {
                ui::PageQuery query;
                // Page and order come from the parameter, not from state_. That is what lets
                // QueryFor() build a query for a page the window is not on.
                query.call = core::protocol::RecommendedUsers(base_, state.page, state.order, kind_, "");
                query.loadingText = "正在查询，请稍后";
                query.messageKeepsPageLabel = keepsLabel_;
                query.rows = [this](const core::http::Response& reply, const core::ListState& s) {
                    ++rowFunctionRuns_;
                    return AccountRows(reply, s);
                };
                return query;
            },
            "时钟_刷新代理信息");
        window_->show();
    }
    void cleanup() {
        // Faults sit in the service that all tests share, so a delay left set would slow the tests
        // after it. cleanup() also runs after a failed test.
        QVERIFY(service_.ClearFaults());
        window_.reset();
    }

    void loadShowsRowsAndThePageLabel() {
        // Load() returns once the reply has been shown, so the checks can follow directly. It
        // keeps handling events while it waits, which the timer-based tests below depend on.
        list_->Load();
        QVERIFY(state_.totalPages >= 2);
        QCOMPARE(grid_->RowCount(), 10);
        QCOMPARE(bar_->label()->text(), QString("1/%1").arg(state_.totalPages));
        QCOMPARE(hint_->text(), QString());
        QVERIFY(!list_->Loading());
        QCOMPARE(list_->timer().objectName(), QString("时钟_刷新代理信息"));
    }

    void pagingStaysWithinTheTotal() {
        list_->Load();
        const int total = state_.totalPages;
        QTest::mouseClick(bar_->next(), Qt::LeftButton);
        QCOMPARE(state_.page, 2);
        QCOMPARE(bar_->label()->text(), QString("2/%1").arg(total));
        // Jumps to the last page by writing the shared state, as the list takes the page to ask
        // for from there.
        state_.page = total;
        list_->Load();
        // The count after the last page is the baseline: a click that sent a query would raise it.
        // With a total of 5, next leaves page 5 and the count alone, and previous then gives
        // "4/5".
        const int runs = rowFunctionRuns_;
        QTest::mouseClick(bar_->next(), Qt::LeftButton);
        QCOMPARE(rowFunctionRuns_, runs);  // nothing past the last page
        QCOMPARE(state_.page, total);
        QTest::mouseClick(bar_->previous(), Qt::LeftButton);
        QCOMPARE(state_.page, total - 1);
        QCOMPARE(bar_->label()->text(), QString("%1/%2").arg(total - 1).arg(total));
    }

    void sortToggleGoesBackToPageOneWithTheOtherOrder() {
        // Starting from page 2 makes the return to page 1 visible, as a fresh state is already on
        // page 1.
        state_.page = 2;
        list_->Load();
        const QString firstDescending = grid_->CellText(1, 1);
        QTest::mouseClick(toggle_, Qt::LeftButton);
        QCOMPARE(state_.page, 1);
        QCOMPARE(state_.order, std::string("ASC"));
        QCOMPARE(toggle_->Order(), std::string("ASC"));
        QCOMPARE(bar_->label()->text(), QString("1/%1").arg(state_.totalPages));
        QVERIFY(grid_->CellText(1, 1) != firstDescending);
    }

    // The rows cross two flags: whether the query keeps the page label on a message, and whether
    // the message comes from the service or from a request that got no answer.
    void messageShowsInTheHintWithNoPages_data() {
        QTest::addColumn<bool>("keepsLabel");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("past the last page") << false << false;
        QTest::newRow("past the last page, label kept") << true << false;
        QTest::newRow("failed request") << false << true;
        QTest::newRow("failed request, label kept") << true << true;
    }
    void messageShowsInTheHintWithNoPages() {
        QFETCH(bool, keepsLabel);
        QFETCH(bool, unreachable);
        list_->Load();
        // Total and label are taken from a good load first, because the kept-label rows must find
        // exactly these again after the message.
        const int total = state_.totalPages;
        const QString label = bar_->label()->text();
        keepsLabel_ = keepsLabel;
        if (unreachable) base_ = testing_support::UnreachableBase();
        // With a total of 5 this asks for page 6. The label then stays "1/5" and the total 5 if
        // kept; otherwise they become "0/0" and 0.
        state_.page = total + 1;
        list_->Load();
        QCOMPARE(grid_->RowCount(), 0);
        QCOMPARE(hint_->text(), unreachable ? QString("没有收到服务器的应答，请检查网络后重试。")
                                            : QString("没有更多数据了"));
        QCOMPARE(bar_->label()->text(), keepsLabel ? label : QString("0/0"));
        QCOMPARE(state_.totalPages, keepsLabel ? total : 0);
        QVERIFY(!list_->Loading());
    }

    void totalIsReadFromEveryReply() {
        kind_ = 3;  // sub-users: more pages than the recommended users
        list_->Load();
        const int subUserPages = state_.totalPages;
        kind_ = 2;
        // Only kind_ has changed and the page is still 1, so a total remembered from the first
        // reply would show up here.
        list_->Load();
        QVERIFY(state_.totalPages != subUserPages);
        QCOMPARE(bar_->label()->text(), QString("1/%1").arg(state_.totalPages));
    }

    void deferredLoadShowsThePictureUntilTheTick() {
        // A row put in by hand, so that the count of 0 below proves Reload() empties the grid at
        // once and not when the reply comes.
        grid_->SetRows({{{"old"}}});
        list_->Reload(3000, "数据较大，正在努力加载，请稍后");
        QVERIFY(list_->Loading());
        QCOMPARE(grid_->RowCount(), 0);
        QCOMPARE(hint_->text(), QString("数据较大，正在努力加载，请稍后"));
        QCOMPARE(list_->timer().period(), 3000);
        QCOMPARE(rowFunctionRuns_, 0);
        // Sets the same timer to 1 ms so the test need not sit through the 3000. QTRY_COMPARE then
        // handles events until the tick has loaded the page.
        list_->Arm(1);
        QTRY_COMPARE(rowFunctionRuns_, 1);
        QCOMPARE(list_->timer().period(), 0);
        QVERIFY(!list_->Loading());
        QCOMPARE(grid_->RowCount(), 10);
    }

    void aLoadWhileOneRunsIsIgnored() {
        QVERIFY(service_.SetFault("soft/lnl/lnldl/xjdl.asp", "delay", "500"));
        // Fires 100 ms into the 500 ms delay, from inside the outer Load(). The inner Load() must
        // be dropped, not queued: the run count below is 1, not 2.
        QTimer::singleShot(100, list_, [this] {
            QVERIFY(list_->Loading());
            QCOMPARE(hint_->text(), QString("正在查询，请稍后"));
            list_->Load();
        });
        list_->Load();
        QCOMPARE(rowFunctionRuns_, 1);
        QCOMPARE(grid_->RowCount(), 10);
    }

    // A reply that trickles in keeps the request busy: the hint says it is still waiting, and the
    // rows come once the reply is whole.
    void slowReplySaysItIsStillWaiting() {
        // The delay is built from the list's own limit plus 1500 ms, so the reply still comes
        // after the limit if that constant changes.
        const int waitMs = ui::PagedList::kStillWaitingAfterMs;
        QVERIFY(service_.SetFault("soft/lnl/lnldl/xjdl.asp", "delay", std::to_string(waitMs + 1500)));
        // Watch the hint while the request runs: when "still waiting" first shows, and that the
        // loading text was there before it.
        QElapsedTimer clock;
        // Stays -1 if the text never shows, which also fails the lower bound below.
        qint64 shownAt = -1;
        bool loadingTextFirst = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (hint_->text() == "正在查询，请稍后") loadingTextFirst = true;
            if (shownAt < 0 && hint_->text() == ui::PagedList::kStillWaiting) shownAt = clock.elapsed();
        });
        // Started before Load() because that call blocks until the reply is in; the ticks arrive
        // through the events it handles meanwhile.
        watch.start(50);
        clock.start();
        list_->Load();
        watch.stop();
        QVERIFY(loadingTextFirst);
        // A tenth of slack for early timers: a limit of 4000 ms would accept 3600 and later.
        QVERIFY2(shownAt >= waitMs * 9 / 10, qPrintable(QString::number(shownAt)));  // timers may be coarse
        QCOMPARE(grid_->RowCount(), 10);
        QCOMPARE(hint_->text(), QString());
    }

    void queryForBuildsAnyPageWithoutTouchingTheWindow() {
        core::ListState third;
        third.page = 3;
        const ui::PageQuery query = list_->QueryFor(third);
        QVERIFY(query.call.address.find("page=3") != std::string::npos);
        // The test sends the call itself and passes the reply to the row function, so the list
        // takes no part in showing it.
        const ui::PageResult rows = query.rows(core::protocol::SendDetailed(query.call), third);
        QCOMPARE(rows.kind, core::protocol::ReplyKind::Value);
        QCOMPARE(grid_->RowCount(), 0);  // the grid is not touched
        QCOMPARE(state_.page, 1);
    }

  private:
    // Members are destroyed in reverse order, so the service and state_ outlive the window and its
    // widgets.
    testing_support::LocalService service_;
    std::string base_;
    int kind_ = 2;
    bool keepsLabel_ = false;
    int rowFunctionRuns_ = 0;
    core::ListState state_;
    std::unique_ptr<QWidget> window_;
    // These pointers do not own their widgets, which are created under window_. They are stale
    // once cleanup() resets it, until init() sets them again.
    ui::Grid* grid_ = nullptr;
    ui::PageBar* bar_ = nullptr;
    ui::LoadingPicture* picture_ = nullptr;
    ui::SpokenLabel* hint_ = nullptr;
    ui::SortToggle* toggle_ = nullptr;
    ui::PagedList* list_ = nullptr;
};

QTEST_MAIN(PagedListTest)
#include "paged_list_test.moc"
