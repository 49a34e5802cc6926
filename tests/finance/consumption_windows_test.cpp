// ConsumptionQueryWindow and OverallConsumptionWindow against the local service: numbering,
// the "%" ratio, messages, refresh and F5 under the loading picture, paging and sorting, the
// date range and its calendars, hiding, and the earnings chart over a fixed week and the day
// labels of two months.
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "core/protocol/finance_endpoints.h"
#include "finance/consumption_query_window.h"
#include "finance/overall_consumption_window.h"
#include "finance_window_test.h"
#include "testing/named_controls.h"

using testing_support::Control;

namespace {

// Rows and columns count from 1 here: column 1 is the row number, 3 the product, 5 the amount, 6
// the ratio and 8 the time. The grid's model and header, used directly in everyTitleIsInView,
// count from 0.
QString Cell(const ui::Grid* grid, int row, int column) {
    return grid->CellText(row, column);
}

// A day label the chart shows: its text, where it stands, how wide its upright digits are.
struct DayLabel {
    QString text;
    qreal centre = 0;
    qreal inkWidth = 0;
    // The size of the font really in use, as QFontInfo resolves it, which can differ from the size
    // asked for.
    int pixels = 0;
};

// The day labels an earnings chart draws, left to right.
std::vector<DayLabel> DayLabels(const finance::EarningsChart* chart) {
    std::vector<DayLabel> labels;
    const finance::BarChartLayout& places = chart->view()->places();
    const QFontMetricsF metrics(places.labelFont);
    // An upright label is text turned by a quarter, so the height of its tight rectangle is the
    // width it takes up along the axis.
    for (const finance::CategoryLabel& label : places.labels)
        labels.push_back({label.text, label.box.center().x(), metrics.tightBoundingRect(label.text).height(),
                          QFontInfo(places.labelFont).pixelSize()});
    return labels;
}

}  // namespace

// QTest runs initTestCase once, and init and cleanup around every test and every data row. The
// service, the session and the user found at the start are shared by all tests; the windows are
// made anew by the tests that need them.
class ConsumptionWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start(true));
        QVERIFY(service_.LoginAs(0, session_));
        // A recommended user with three pages of consumption.
        const auto users = service_.Users();
        QVERIFY(users.HasValue());
        // The inner break leaves only the rows of one page; the outer loop ends because loyal_ is
        // no longer empty. Page 1 of a user's records is enough to learn his page count. Three
        // pages are needed because the tests below go to page 3 of his list.
        for (int page = 1; page <= users.value.totalPages && loyal_.empty(); ++page) {
            for (const auto& row : service_.Users(page).value.rows) {
                const auto list =
                    core::protocol::ReadList(core::protocol::SendDetailed(core::protocol::UserConsumption(
                                                 service_.base(), row[7], 1, "DESC")),
                                             9);
                if (list.value.totalPages >= 3) {
                    loyal_ = row[7];
                    break;
                }
            }
        }
        QVERIFY(!loyal_.empty());
    }
    // Some tests set the selected user to "-", so he is put back before each one.
    void init() {
        session_.selectedUser = loyal_;
        // The service's seed date is "today" for every window here, whatever the wall clock says.
        core::SetClockForTesting(finance_test::SeedNoon());
    }
    // The windows go first, so that none of them, with its timers, is left when the clock returns
    // to real time and the service's faults are cleared. A fault set by one test would otherwise
    // reach the next.
    void cleanup() {
        user_.reset();
        overall_.reset();
        core::SetClockForTesting(std::nullopt);
        QVERIFY(service_.ClearFaults());
    }

    void firstOpeningLoadsAfter100Milliseconds() {
        OpenUser();
        QCOMPARE(Control<QLabel>(user_.get(), "标签_加载数据提示")->text(), QString("正在加载数据，请稍后"));
        // Read before the event loop runs again, while the first load is still waiting on its
        // timer.
        QCOMPARE(user_->List().timer().period(), 100);
        QTRY_VERIFY(user_->ListGrid()->RowCount() > 0);
        // A full page: the user was picked for having at least three pages, so his first one holds
        // all ten rows.
        QCOMPARE(user_->ListGrid()->RowCount(), 10);
        QVERIFY(user_->state().totalPages >= 3);
        QCOMPARE(PageLabel(user_.get()), QString("1/%1").arg(user_->state().totalPages));
        QCOMPARE(Cell(user_->ListGrid(), 1, 1), QString("1"));
        QCOMPARE(Control<QLabel>(user_.get(), "标签_加载数据提示")->text(), QString());
        QVERIFY(user_->ListGrid()->CellColour(1, 5) == finance_test::kRed);
        QVERIFY(user_->ListGrid()->CellColour(1, 3) == finance_test::kYellow);
    }

    // The pending first load is stopped and Load called directly, so the page set by hand is the
    // one queried, and the result can be checked on the next line. With ten rows a page, page 3
    // begins at 2 * 10 + 1 = 21 for one user, while the list of all users begins again at 1.
    void pageThreeNumbersFrom21ForOneUserAndFrom1ForAll() {
        OpenUser();
        user_->List().timer().Stop();
        user_->state().page = 3;
        user_->List().Load();
        QCOMPARE(PageLabel(user_.get()), QString("3/%1").arg(user_->state().totalPages));
        QCOMPARE(Cell(user_->ListGrid(), 1, 1), QString("21"));

        OpenOverall();
        // The default range is a single month; this one takes in every record of the service, so
        // that a third page exists.
        overall_->StartDate().SetDate(QDate(2000, 1, 1));
        overall_->EndDate().SetDate(QDate(2999, 12, 31));
        overall_->List().timer().Stop();
        overall_->state().page = 3;
        overall_->List().Load();
        QVERIFY(overall_->state().totalPages >= 3);
        QCOMPARE(Cell(overall_->ListGrid(), 1, 1), QString("1"));
        QCOMPARE(Cell(overall_->ListGrid(), 2, 1), QString("2"));
    }

    // The demo's sub-agent rate is 10: its purchases show "10%".
    void ratioIsShownWithPercent() {
        OpenOverall();
        overall_->StartDate().SetDate(QDate(2000, 1, 1));
        overall_->EndDate().SetDate(QDate(2999, 12, 31));
        bool ten = false;
        // Looks through up to six pages and stops after the first one with a "10%" row. Each row
        // passed on the way must end in "%", whatever its ratio.
        for (int page = 1; page <= 6 && !ten; ++page) {
            overall_->state().page = page;
            overall_->List().Load();
            for (int row = 1; row <= overall_->ListGrid()->RowCount(); ++row) {
                QVERIFY(Cell(overall_->ListGrid(), row, 6).endsWith('%'));
                ten = ten || Cell(overall_->ListGrid(), row, 6) == "10%";
            }
        }
        QVERIFY(ten);
    }

    // The service answers "-" with a sentence and no records. The label then reads "0/0" although
    // state().page is still 1, so the label's first number is not simply the state's page.
    void aMessageGoesToTheHintWithZeroPages() {
        session_.selectedUser = "-";
        OpenUser();
        QTRY_COMPARE(Control<QLabel>(user_.get(), "标签_加载数据提示")->text(),
                     QString("用户不存在或不属于您"));
        QCOMPARE(user_->ListGrid()->RowCount(), 0);
        QCOMPARE(PageLabel(user_.get()), QString("0/0"));
        QCOMPARE(user_->state().totalPages, 0);
        // Next page does nothing without a page count.
        QTest::mouseClick(Control<QPushButton>(user_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QCOMPARE(user_->state().page, 1);
    }

    void refreshAndF5WaitForTheLoadingPicture() {
        OpenUser();
        QTRY_VERIFY(user_->ListGrid()->RowCount() > 0);
        // Made after the first load has arrived, so the count starts at 0 and covers only what the
        // keys and clicks below cause.
        QSignalSpy loads(&user_->List(), &ui::PagedList::loaded);
        user_->ShowLoading();
        QTest::keyClick(user_.get(), Qt::Key_F5);
        QTest::mouseClick(Control<QPushButton>(user_.get(), "按钮EX_刷新代理消费列表"), Qt::LeftButton);
        QCOMPARE(loads.count(), 0);
        // With the picture stopped, F5 loads within the key press itself, so the count is checked
        // without waiting. It reloads the page the state names: page 2, whose first number is 11.
        Control<ui::LoadingPicture>(user_.get(), "图片框EX_代理加载")->Stop();
        user_->state().page = 2;
        QTest::keyClick(user_.get(), Qt::Key_F5);
        QCOMPARE(loads.count(), 1);
        QCOMPARE(user_->state().page, 2);
        QCOMPARE(Cell(user_->ListGrid(), 1, 1), QString("11"));
        QTest::mouseClick(Control<QPushButton>(user_.get(), "按钮EX_刷新代理消费列表"), Qt::LeftButton);
        QCOMPARE(loads.count(), 2);
        QVERIFY(Control<QPushButton>(user_.get(), "按钮EX_刷新代理消费列表")->isEnabled());
    }

    void sortTwiceReturnsToDescendingOnPageOne() {
        OpenUser();
        QTRY_VERIFY(user_->ListGrid()->RowCount() > 0);
        // Column 8 is the time. The comparison below is one of texts, which follows the order of
        // time because year, month and day come first and have a fixed width.
        const QString newest = Cell(user_->ListGrid(), 1, 8);
        auto* toggle = Control<ui::SortToggle>(user_.get(), "图片框_排序");
        // Moved off page 1 so that the return to it after the click can be seen.
        user_->state().page = 2;
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(user_->state().order, std::string("ASC"));
        QCOMPARE(user_->state().page, 1);
        QVERIFY(Cell(user_->ListGrid(), 1, 8) < newest);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(user_->state().order, std::string("DESC"));
        QCOMPARE(toggle->Order(), std::string("DESC"));
        QCOMPARE(user_->state().page, 1);
        QCOMPARE(Cell(user_->ListGrid(), 1, 8), newest);
    }

    // Another user's records start on his first page and column; the same user keeps his place.
    void shownAgainQueriesIn500Milliseconds() {
        OpenUser();
        QTRY_VERIFY(user_->ListGrid()->RowCount() > 0);
        QScrollBar* across = user_->ListGrid()->horizontalScrollBar();
        // Without something to scroll, the checks of the column below would hold for any
        // behaviour.
        QVERIFY(across->maximum() > 0);
        across->setValue(across->maximum());
        user_->state().page = 3;
        user_->hide();
        user_->ShowAgain();
        QCOMPARE(user_->List().timer().period(), 500);
        QCOMPARE(user_->state().page, 3);
        QCOMPARE(across->value(), across->maximum());
        // The window reads the user from the shared session when it is shown again, so a change
        // made here is enough for it to start over.
        session_.selectedUser = "-";
        user_->ShowAgain();
        QCOMPARE(user_->state().page, 1);
        QCOMPARE(across->value(), 0);
    }

    // At each window's own size every column's title is drawn inside the grid, "其它说明" too
    // (its 800 or 900 pixels reach past the edge: it is read from its left end).
    void everyTitleIsInView() {
        OpenUser();
        OpenOverall();
        for (ui::Grid* grid : {user_->ListGrid(), overall_->ListGrid()}) {
            QTRY_VERIFY(grid->RowCount() > 0);
            QHeaderView* header = grid->horizontalHeader();
            // The positions below are relative to the viewport, so they tell what a user sees
            // first only while nothing is scrolled.
            QCOMPARE(grid->horizontalScrollBar()->value(), 0);
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column)) continue;
                const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
                const int width = QFontMetrics(header->font()).horizontalAdvance(title);
                const auto alignment = Qt::Alignment(
                    grid->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
                const int start = header->sectionViewportPosition(column);
                // A centred title starts half the spare width into its column: 60 pixels of text
                // in a column of 900 would start 420 pixels in. A left-aligned one starts at the
                // column's own edge, which keeps it in view when the column runs past the window.
                const int left =
                    alignment & Qt::AlignLeft ? start : start + (header->sectionSize(column) - width) / 2;
                QVERIFY2(left >= 0 && left + width <= header->viewport()->width(),
                         qPrintable(QString("%1 drawn from %2 to %3 of %4")
                                        .arg(title)
                                        .arg(left)
                                        .arg(left + width)
                                        .arg(header->viewport()->width())));
            }
            // The model counts from 0, so column 9 is the tenth, "其它说明". Its cells must be
            // left-aligned like its title, or their text would lie outside the view.
            QCOMPARE(Qt::Alignment(
                         grid->model()->data(grid->model()->index(0, 9), Qt::TextAlignmentRole).toInt()) &
                         Qt::AlignLeft,
                     Qt::Alignment(Qt::AlignLeft));
        }
    }

    // The sort picture is a red arrow either way, as drawn on the window.
    void sortArrowsAreRed() {
        OpenUser();
        QTRY_VERIFY(user_->ListGrid()->RowCount() > 0);
        auto* toggle = Control<QWidget>(user_.get(), "图片框_排序");
        // The click at the end of the first pass turns the arrow over, so the second pass looks at
        // the other picture.
        for (int shown = 0; shown < 2; ++shown) {
            const QImage arrow = toggle->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int red = 0;
            for (int y = 0; y < arrow.height(); ++y)
                for (int x = 0; x < arrow.width(); ++x) {
                    const QColor c = arrow.pixelColor(x, y);
                    // The comparison adds 1 for a strongly red pixel and 0 for any other; more
                    // than 60 of them must be found.
                    red += c.red() > 200 && c.green() < 100 && c.blue() < 100;
                }
            QVERIFY2(red > 60, qPrintable(QString("%1 red pixels").arg(red)));
            QTest::mouseClick(toggle, Qt::LeftButton);
        }
    }

    // Closing only hides the window, so the same object is shown again with its page, order and
    // start date. ShowAgain then plans a new query after 500 ms.
    void closeHidesAndKeepsTheState() {
        OpenOverall();
        overall_->state().page = 2;
        overall_->state().order = "ASC";
        overall_->StartDate().SetDate(QDate(2014, 2, 1));
        QTest::mouseClick(Control<QPushButton>(overall_.get(), "按钮_关闭"), Qt::LeftButton);
        QVERIFY(overall_->isHidden());
        overall_->show();
        overall_->ShowAgain();
        QCOMPARE(overall_->List().timer().period(), 500);
        QCOMPARE(overall_->state().page, 2);
        QCOMPARE(overall_->state().order, std::string("ASC"));
        QCOMPARE(overall_->StartDate().Text(), QString("2014-02-01"));
    }

    // One month before 31 March 2015 would be 31 February; the day is cut back to the last one of
    // that month, the 28th. The same two dates must appear in the labels and in the body of the
    // query.
    void datesStartOneCalendarMonthBackOn31March() {
        OpenOverall();
        QCOMPARE(Income().StartDate()->text(), QString("2015-02-28"));
        QCOMPARE(Income().EndDate()->text(), QString("2015-03-31"));
        QCOMPARE(overall_->List().timer().period(), 1000);
        QCOMPARE(finance_test::DecodedBody(overall_->List().QueryFor(overall_->state()).call),
                 QString("&page=1&paixu=DESC&qssj=2015-02-28&jssj=2015-03-31"));
        QSignalSpy loads(&overall_->List(), &ui::PagedList::loaded);
        QTRY_COMPARE(loads.count(), 1);
        QVERIFY(overall_->ListGrid()->RowCount() > 0);
    }

    // A click on a date opens its calendar and closes the other one; a second click on the same
    // date closes it again.
    void oneCalendarOpenAtATime() {
        OpenOverall();
        auto* start = Income().StartCalendar();
        auto* end = Income().EndCalendar();
        QVERIFY(start->isHidden() && end->isHidden());
        QTest::mouseClick(Income().EndDate(), Qt::LeftButton);
        QVERIFY(end->isVisible());
        QTest::mouseClick(Income().StartDate(), Qt::LeftButton);
        QVERIFY(start->isVisible());
        QVERIFY(end->isHidden());
        QTest::mouseClick(Income().StartDate(), Qt::LeftButton);
        QVERIFY(start->isHidden());
        // A day picked goes into its label and closes the calendar.
        QTest::mouseClick(Income().EndDate(), Qt::LeftButton);
        // The calendar's signal is sent directly, in place of a click on a day cell inside the
        // widget. The date must reach the label and also the next query.
        emit end->clicked(QDate(2015, 3, 8));
        QVERIFY(end->isHidden());
        QCOMPARE(Income().EndDate()->text(), QString("2015-03-08"));
        QVERIFY(finance_test::DecodedBody(overall_->List().QueryFor(overall_->state()).call)
                    .endsWith("&jssj=2015-03-08"));
    }

    // Every action waits 1000 ms, so several clicks cost one query; paging only when the page moves.
    void overallActionsRestartOneTimer() {
        // The first load is waited for and cleared, as paging needs a known page count. Two clicks
        // on next then move from page 1 to 3 and the query button restarts the same timer, so the
        // three clicks end in one load, of page 3.
        OpenOverall();
        overall_->StartDate().SetDate(QDate(2000, 1, 1));
        overall_->EndDate().SetDate(QDate(2999, 12, 31));
        QSignalSpy loads(&overall_->List(), &ui::PagedList::loaded);
        QTRY_COMPARE(loads.count(), 1);
        loads.clear();
        auto* previous = Control<QPushButton>(overall_.get(), "按钮EX_上一页");
        auto* next = Control<QPushButton>(overall_.get(), "按钮EX_下一页");
        QTest::mouseClick(previous, Qt::LeftButton);
        // Already on page 1, so the click starts nothing: a period of 0 is a stopped timer.
        QCOMPARE(overall_->List().timer().period(), 0);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(Income().Query(), Qt::LeftButton);
        QCOMPARE(overall_->List().timer().period(), 1000);
        QVERIFY(overall_->List().Loading());
        QCOMPARE(loads.count(), 0);
        QTRY_COMPARE(loads.count(), 1);
        QCOMPARE(overall_->state().page, 3);
        QCOMPARE(PageLabel(overall_.get()), QString("3/%1").arg(overall_->state().totalPages));
        QTest::mouseClick(Control<ui::SortToggle>(overall_.get(), "图片框_排序"), Qt::LeftButton);
        QCOMPARE(overall_->state().page, 1);
        QCOMPARE(overall_->List().timer().period(), 1000);
        QTest::keyClick(overall_.get(), Qt::Key_F5);  // ignored: a query is pending
        // The sort's load is the second since the spy was cleared. F5 in between must not add a
        // third or bring this one forward.
        QTRY_COMPARE(loads.count(), 2);
    }

    // Sums are kept in cents and days without records stay in the list as 0. The week adds up to
    // 5000 + 5600 + 19600 - 2000 = 28200 cents, shown as 282元; the refund lowers the total and
    // keeps its minus sign in the spoken text.
    void chartSumsCommissionPerDayOverAFixedWeek() {
        OpenOverall();
        overall_->StartDate().SetDate(QDate(2014, 2, 23));
        overall_->EndDate().SetDate(QDate(2014, 3, 1));
        QTest::mouseClick(Control<QPushButton>(overall_.get(), "按钮EX_收益一览"), Qt::LeftButton);
        EarningsChartShown();
        using namespace std::chrono;
        const std::vector<finance::DayCommission> expected{
            {2014y / February / 23, 0},    {2014y / February / 24, 5000},  {2014y / February / 25, 0},
            {2014y / February / 26, 5600}, {2014y / February / 27, 19600}, {2014y / February / 28, -2000},
            {2014y / March / 1, 0}};
        QVERIFY(overall_->Chart()->sums().days == expected);
        QCOMPARE(overall_->Chart()->sums().totalCents, 28200);
        QVERIFY2(overall_->Chart()->title().contains("2014-02-23 至 2014-03-01") &&
                     overall_->Chart()->title().contains("合计：282元"),
                 qPrintable(overall_->Chart()->title()));
        // A screen reader reads each day's bar.
        QAccessibleInterface* bars = QAccessible::queryAccessibleInterface(overall_->Chart()->view());
        QCOMPARE(bars->childCount(), 7);
        QCOMPARE(bars->child(4)->text(QAccessible::Name), QString("02-27：196元"));
        QCOMPARE(bars->child(5)->text(QAccessible::Name), QString("02-28：-20元"));
        QCOMPARE(Control<QPushButton>(overall_.get(), "按钮EX_收益一览")->text(), QString("返回列表"));
        // The same button leads back: while the chart is shown it reads "返回列表", and a second click
        // hides the chart.
        QTest::mouseClick(Control<QPushButton>(overall_.get(), "按钮EX_收益一览"), Qt::LeftButton);
        QVERIFY(overall_->Chart()->isHidden());
        FINANCE_VERIFY_NAMED(overall_.get());
    }

    // Two months, the longest range shown day by day: each day named whole (not cut to "..."),
    // readable, its upright digits within its bar's width. A chart too narrow for that at a
    // readable size names every n-th day instead.
    void chartNamesTheDaysOfTwoMonths_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("everyDay");
        QTest::newRow("the window's chart") << 1120 << true;
        QTest::newRow("a narrow chart") << 480 << false;
    }
    void chartNamesTheDaysOfTwoMonths() {
        QFETCH(int, width);
        QFETCH(bool, everyDay);
        // The chart stands alone here, without the consumption window, so its width can be chosen
        // freely. It needs only the service's address and the two dates.
        finance::EarningsChart chart(nullptr, QStringLiteral("chart"), QRect(0, 0, width, 440));
        chart.show();
        chart.Read(service_.base(), QStringLiteral("2014-01-01"), QStringLiteral("2014-03-03"));
        QTRY_VERIFY_WITH_TIMEOUT(!chart.Reading(), 10000);
        QVERIFY2(chart.ChartShown(), qPrintable(chart.notice()));
        // Both end dates count: 31 days of January, 28 of February and 3 of March.
        QCOMPARE(chart.sums().days.size(), 62u);
        QStringList days;
        for (QDate day(2014, 1, 1); day <= QDate(2014, 3, 3); day = day.addDays(1))
            days << day.toString(QStringLiteral("MM-dd"));

        // Reading may end before the view has been laid out, so the labels are waited for as well.
        QTRY_VERIFY(!DayLabels(&chart).empty());
        const std::vector<DayLabel> labels = DayLabels(&chart);
        const int step = everyDay ? 1 : static_cast<int>(days.size() / labels.size());
        QVERIFY2(everyDay || step >= 2, qPrintable(QString::number(labels.size())));
        // The first day is labelled and then every step-th one, so the count is rounded up: 62
        // labels at step 1, 31 at step 2.
        QCOMPARE(static_cast<qsizetype>(labels.size()), (days.size() + step - 1) / step);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QCOMPARE(labels[i].text, days[static_cast<qsizetype>(i) * step]);
            QVERIFY2(labels[i].pixels >= 9, qPrintable(QString::number(labels[i].pixels)));
            if (i == 0) continue;
            const qreal spacing = labels[i].centre - labels[i - 1].centre;
            // Two labels stay clear of each other when their centres are at least half of both
            // widths apart: with 8 and 10 pixels of ink, 9 pixels.
            QVERIFY2(spacing >= (labels[i].inkWidth + labels[i - 1].inkWidth) / 2,
                     qPrintable(QStringLiteral("%1: %2 apart, %3 wide")
                                    .arg(labels[i].text)
                                    .arg(spacing)
                                    .arg(labels[i].inkWidth)));
        }
    }

    // With the connection dropped the reading must end by itself, leave no chart and say in the
    // notice which page failed. Only the start of the notice is compared, as more may follow.
    void chartSaysWhenAPageCannotBeRead() {
        OpenOverall();
        QVERIFY(service_.SetFault("soft/lnl/lnldl/cxxf.asp", "drop"));
        overall_->ShowChart(true);
        QTRY_VERIFY(!overall_->Chart()->Reading());
        QVERIFY(!overall_->Chart()->ChartShown());
        QVERIFY2(overall_->Chart()->notice().startsWith("第1页佣金记录读取失败"),
                 qPrintable(overall_->Chart()->notice()));
    }

    void chartReadingRunsBesideTheWindowAndCancels() {
        OpenOverall();
        // The list's own first load is stopped, so that only the chart's reading is under way
        // during the test.
        overall_->List().timer().Stop();
        // The delay of 1500 ms holds the reading open long enough for the clicks below to fall
        // within it.
        QVERIFY(service_.SetFault("soft/lnl/lnldl/cxxf.asp", "delay", "1500"));
        overall_->ShowChart(true);
        QVERIFY(overall_->Chart()->Reading());
        auto* cancel = Control<QPushButton>(overall_->Chart(), "按钮EX_取消读取");
        QVERIFY(cancel->isVisible());
        // The window takes clicks meanwhile.
        QTest::mouseClick(Income().StartDate(), Qt::LeftButton);
        QVERIFY(Income().StartCalendar()->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The reading ends some time after the click on cancel, so the notice is waited for.
        QTRY_COMPARE(overall_->Chart()->notice(), QString("已取消读取佣金记录"));
        QVERIFY(!overall_->Chart()->ChartShown());
    }

    void everyControlIsNamed() {
        OpenUser();
        FINANCE_VERIFY_NAMED(user_.get());
        QCOMPARE(user_->accessibleName(), QString("消费详情查询"));
        OpenOverall();
        FINANCE_VERIFY_NAMED(overall_.get());
        QCOMPARE(overall_->accessibleName(), QString("佣金收入查询"));
        QCOMPARE(user_->ListGrid()->VisibleTitles(),
                 QStringList({"序号", "用户账号", "产品名称", "开通时长", "消费金额", "佣金比例", "佣金金额",
                              "消费时间", "开通途径", "其它说明"}));
        QVERIFY(overall_->ExportButton() && overall_->ExportButton()->objectName() == "按钮EX_导出开通列表");
    }

  private:
    // Returns without waiting for data: the first load is still pending on the list's timer, so a
    // test can read its period, stop it or wait for rows. A window from an earlier call is
    // replaced.
    void OpenUser() {
        user_ = std::make_unique<finance::ConsumptionQueryWindow>(nullptr, session_);
        user_->show();
    }
    void OpenOverall() {
        overall_ = std::make_unique<finance::OverallConsumptionWindow>(nullptr, session_);
        overall_->show();
    }
    // The label's text has the form "page/pages", such as "3/7".
    static QString PageLabel(QWidget* window) { return Control<QLabel>(window, "标签EX_页数")->text(); }
    // Waits for the reading to end before the chart is checked, since the records arrive page by
    // page in the background. The limit of 10 seconds is twice QTest's usual one. On failure the
    // chart's own notice is printed.
    void EarningsChartShown() {
        QTRY_VERIFY_WITH_TIMEOUT(!overall_->Chart()->Reading(), 10000);
        QVERIFY2(overall_->Chart()->ChartShown(), qPrintable(overall_->Chart()->notice()));
    }

    // Declared before the windows, so destroyed after them: a window keeps using the session it
    // was given, and must not outlive it.
    finance_test::Service service_;
    core::Session session_;
    std::string loyal_;
    std::unique_ptr<finance::ConsumptionQueryWindow> user_;
    // Built anew on every call from the present overall_, so it follows a window that was
    // replaced. OpenOverall must have run before.
    testing_support::IncomeControls Income() const { return {overall_.get()}; }

    std::unique_ptr<finance::OverallConsumptionWindow> overall_;
};

QTEST_MAIN(ConsumptionWindowsTest)
#include "consumption_windows_test.moc"
