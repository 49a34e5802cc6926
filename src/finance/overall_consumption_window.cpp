#include "finance/overall_consumption_window.h"

#include <QMenu>

#include "core/protocol/finance_endpoints.h"
#include "finance/consumption_rows.h"
#include "finance/date_range.h"
#include "ui/controls.h"
#include "ui/named.h"

namespace finance {
namespace {

// The chrono month and day convert explicitly to unsigned only, hence the double casts; 2024-03-05
// becomes QDate(2024, 3, 5).
QDate ToQDate(const std::chrono::year_month_day& day) {
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

QCalendarWidget* MakeCalendar(QWidget* parent, const QString& objectName, QRect geometry) {
    auto* calendar = new QCalendarWidget(parent);
    calendar->setObjectName(objectName);
    calendar->setGeometry(geometry);
    calendar->setGridVisible(true);
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The month list of the calendar's title bar.
    for (QMenu* menu : calendar->findChildren<QMenu*>()) menu->setAccessibleName(QStringLiteral("选择月份"));
    return calendar;
}

const QString kShowChart = QStringLiteral("收益一览");
const QString kShowList = QStringLiteral("返回列表");

}  // namespace

OverallConsumptionWindow::OverallConsumptionWindow(QWidget* parent, core::Session& session)
    : ConsumptionListWindow(parent, session,
                            {QStringLiteral("佣金收入查询"), QSize(1172, 609), QRect(24, 120, 1120, 440), 900,
                             QStringLiteral("按钮EX_刷新代理整体消费列表")}),
      UI_NAMED(标签EX1, ui::Make<ui::SpokenLabel>, QStringLiteral("起始日期"), QString(),
               QRect(24, 84, 100, 28)),
      UI_NAMED(标签_至, ui::MakeLabel, QStringLiteral("------------"), QRect(128, 84, 84, 28)),
      UI_NAMED(标签EX4, ui::Make<ui::SpokenLabel>, QStringLiteral("结束日期"), QString(),
               QRect(216, 84, 100, 28)),
      UI_NAMED(按钮EX1, ui::MakeButton, QStringLiteral("查询"), QRect(330, 84, 88, 28)),
      UI_NAMED(按钮EX_收益一览, ui::MakeButton, kShowChart, QRect(426, 84, 88, 28)),
      UI_NAMED(月历框EX1, MakeCalendar, QRect(24, 114, 300, 220)),
      UI_NAMED(月历框EX2, MakeCalendar, QRect(216, 114, 300, 220)),
      UI_NAMED(图表_收益一览, ui::Make<EarningsChart>, QRect(24, 120, 1120, 440)),
      startDate_(new ui::DateBox(标签EX1, 月历框EX1)),
      endDate_(new ui::DateBox(标签EX4, 月历框EX2)),
      按钮EX_刷新代理整体消费列表(list_->parts().refresh) {
    setObjectName("OverallConsumptionWindow");
    月历框EX1->setAccessibleName(QStringLiteral("起始日期"));
    月历框EX2->setAccessibleName(QStringLiteral("结束日期"));
    标签_至->setAlignment(Qt::AlignCenter);
    按钮EX1->setAccessibleName(QStringLiteral("查询"));
    // Reached after the query button.
    setTabOrder(按钮EX1, 按钮EX_刷新代理整体消费列表);
    按钮EX_收益一览->setAccessibleName(kShowChart);
    按钮EX_收益一览->setToolTip(QStringLiteral("每日佣金收入图表"));
    图表_收益一览->hide();

    const DateRange range = DefaultDateRange(core::Now());
    startDate_->SetDate(ToQDate(range.from));
    endDate_->SetDate(ToQDate(range.to));
    // One calendar open at a time, over everything else.
    connect(startDate_, &ui::DateBox::calendarOpened, this, [this] {
        endDate_->CloseCalendar();
        月历框EX1->raise();
    });
    connect(endDate_, &ui::DateBox::calendarOpened, this, [this] {
        startDate_->CloseCalendar();
        月历框EX2->raise();
    });

    list_->SetPagingAction([this] { Deferred(); });
    connect(按钮EX1, &QPushButton::clicked, this, [this] {
        Deferred();
        if (!图表_收益一览->isHidden()) ShowChart(true);
    });
    connect(按钮EX_刷新代理整体消费列表, &QPushButton::clicked, this, &OverallConsumptionWindow::Deferred);
    connect(按钮EX_收益一览, &QPushButton::clicked, this, [this] { ShowChart(图表_收益一览->isHidden()); });
    list_->Arm(1000);
}

// Only the timer is started; page, order, dates and an open chart are left as they were.
void OverallConsumptionWindow::ShowAgain() {
    list_->Arm(500);
}

// Switches the view and the button's caption together, so the button names the view it leads to.
// Calling it with true while the chart is shown simply starts another read.
void OverallConsumptionWindow::ShowChart(bool shown) {
    按钮EX_收益一览->setText(shown ? kShowList : kShowChart);
    按钮EX_收益一览->setAccessibleName(shown ? kShowList : kShowChart);
    if (!shown) {
        // Leaving the chart also cancels its read, which nobody would see any more.
        图表_收益一览->Cancel();
        图表_收益一览->hide();
        return;
    }
    // The chart is raised over its siblings, so an open calendar would end up beneath it.
    startDate_->CloseCalendar();
    endDate_->CloseCalendar();
    图表_收益一览->show();
    图表_收益一览->raise();
    图表_收益一览->Read(session_.baseAddress, startDate_->Text(), endDate_->Text());
}

ui::PageQuery OverallConsumptionWindow::Query(const core::ListState& state) const {
    ui::PageQuery query;
    query.call =
        core::protocol::OverallConsumption(session_.baseAddress, state.page, state.order,
                                           startDate_->Text().toStdString(), endDate_->Text().toStdString());
    query.loadingText = kConsumptionLoadingText;
    query.rows = [](const core::http::Response& reply, const core::ListState& s) {
        return ConsumptionPage(reply, s.page, Numbering::EachPage);
    };
    return query;
}

// The base class's refresh takes the same delayed path as this window's own buttons.
void OverallConsumptionWindow::Refresh() {
    Deferred();
}

void OverallConsumptionWindow::Deferred() {
    list_->Reload(1000);
}

}  // namespace finance
