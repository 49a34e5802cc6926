// The windows that show dates, on the days where calendars turn, each against a service whose
// clock stands at the same moment: the income list's default range (one calendar month back, over
// the end of a year on 1 and 2 January) and its pages, which hold the day's own purchases; the
// income and expenditure list of the current year, never empty.
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "finance/overall_consumption_window.h"
#include "finance/withdrawal_query_window.h"
#include "finance_window_test.h"
#include "suite/calendar_days.h"
#include "suite/test_day.h"
#include "ui/year_box.h"

using testing_support::Control;
using testing_support::kTurningDays;

namespace {

constexpr int kConsumptionTime = 8;  // 消费时间
constexpr int kMovementTime = 5;     // 收支时间

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class TurningDaysTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        QFETCH(int, day);
        const auto& turning = kTurningDays[day];
        clock_.emplace(testing_support::LocalMoment(std::string(turning.now)));
        service_.emplace();
        QVERIFY(service_->local().Start({"--clock", std::string(turning.now)}));
        QVERIFY(service_->LoginAs(0, session_));
    }
    void cleanup() {
        service_.reset();
        clock_.reset();
    }

    void incomeListFromOneMonthBackToToday_data() { Days(); }
    void incomeListFromOneMonthBackToToday() {
        QFETCH(int, day);
        const auto& turning = kTurningDays[day];
        const QString today = Text(turning.today), monthBack = Text(turning.monthBack);
        finance::OverallConsumptionWindow window(nullptr, session_);
        window.show();
        QCOMPARE(Control<QLabel>(&window, "标签EX1")->text(), monthBack);
        QCOMPARE(Control<QLabel>(&window, "标签EX4")->text(), today);
        QCOMPARE(finance_test::DecodedBody(window.List().QueryFor(window.state()).call),
                 QString("&page=1&paixu=DESC&qssj=%1&jssj=%2").arg(monthBack, today));

        // Newest first: today's purchases lead; every row lies inside the range, its last day whole.
        QSignalSpy loads(&window.List(), &ui::PagedList::loaded);
        window.List().timer().Stop();  // the first load, without the window's second of waiting
        window.List().Load();
        QTRY_COMPARE(loads.count(), 1);
        ui::Grid* grid = window.ListGrid();
        QVERIFY(grid->RowCount() > 0);
        QVERIFY2(grid->CellText(1, kConsumptionTime).startsWith(today),
                 qPrintable(grid->CellText(1, kConsumptionTime)));
        for (int row = 1; row <= grid->RowCount(); ++row) {
            const QString at = grid->CellText(row, kConsumptionTime);
            QVERIFY2(at >= monthBack && at <= today + " 23:59:59", qPrintable(at));
        }

        // Oldest first: the range's early days, last year's where the range crosses a year's end.
        window.state().order = "ASC";
        window.state().page = 1;
        window.List().Load();
        QTRY_COMPARE(loads.count(), 2);
        const QString oldest = grid->CellText(1, kConsumptionTime);
        QVERIFY2(oldest >= monthBack && oldest < today, qPrintable(oldest));
        if (monthBack.left(4) != today.left(4)) QCOMPARE(oldest.left(4), monthBack.left(4));
    }

    void incomeAndExpenditureOfTheCurrentYear_data() { Days(); }
    void incomeAndExpenditureOfTheCurrentYear() {
        QFETCH(int, day);
        const auto& turning = kTurningDays[day];
        finance::WithdrawalQueryWindow window(nullptr, session_);
        window.Open();
        QCOMPARE(Control<ui::YearBox>(&window, "组合框EX_提现时间列表")->Year(),
                 QString::number(turning.year));
        QCOMPARE(finance_test::DecodedBody(window.List().QueryFor(window.state()).call),
                 QString("qsn=%1-01-01 00:00:00&jsn=%1-12-31 23:59:59&paixu=DESC&page=1").arg(turning.year));
        QSignalSpy loads(&window.List(), &ui::PagedList::loaded);
        window.List().timer().Stop();
        window.List().Load();
        QTRY_COMPARE(loads.count(), 1);
        ui::Grid* grid = window.ListGrid();
        QVERIFY2(grid->RowCount() > 0, qPrintable(Control<QLabel>(&window, "标签_加载数据提示")->text()));
        // The newest movement is today's commission.
        QVERIFY2(grid->CellText(1, kMovementTime).startsWith(Text(turning.today)),
                 qPrintable(grid->CellText(1, kMovementTime)));
    }

  private:
    static void Days() {
        QTest::addColumn<int>("day");
        for (std::size_t i = 0; i < std::size(kTurningDays); ++i)
            QTest::newRow(std::string(kTurningDays[i].name).c_str()) << static_cast<int>(i);
    }

    std::optional<core::ScopedClock> clock_;
    std::optional<finance_test::Service> service_;
    core::Session session_;
};

QTEST_MAIN(TurningDaysTest)
#include "turning_days_test.moc"
