#pragma once
// The consumption of all the agent's users between two dates, page by page, with the commission
// it earned him; and that commission per day at a glance. Created once; its close button hides
// it, keeping page, order and dates.
#include <QCalendarWidget>

#include "finance/consumption_list_window.h"
#include "finance/earnings_chart.h"
#include "ui/date_box.h"
#include "ui/spoken_label.h"

namespace finance {

class OverallConsumptionWindow : public ConsumptionListWindow {
    Q_OBJECT
  public:
    // The dates start one calendar month back and today (core's clock); the first query follows
    // 1000 ms after creation.
    OverallConsumptionWindow(QWidget* parent, core::Session& session);

    // Opened again: the query follows in 500 ms.
    void ShowAgain();

    ui::DateBox& StartDate() { return *startDate_; }
    ui::DateBox& EndDate() { return *endDate_; }
    EarningsChart* Chart() const { return 图表_收益一览; }
    // The chart in the grid's place, read for the dates shown; or the grid again.
    void ShowChart(bool shown);

  protected:
    ui::PageQuery Query(const core::ListState& state) const override;
    void Refresh() override;

  private:
    // Every action waits 1000 ms with the loading picture shown, so repeated clicks cost one query.
    void Deferred();

    ui::SpokenLabel* 标签EX1;  // start date; a click opens its calendar
    QLabel* 标签_至;
    ui::SpokenLabel* 标签EX4;  // end date; a click opens its calendar
    QPushButton* 按钮EX1;      // "查询": the records between the two dates
    QPushButton* 按钮EX_收益一览;
    QCalendarWidget* 月历框EX1;  // calendar of the start date
    QCalendarWidget* 月历框EX2;  // calendar of the end date
    EarningsChart* 图表_收益一览;
    ui::DateBox* startDate_;
    ui::DateBox* endDate_;
    QPushButton* 按钮EX_刷新代理整体消费列表;  // the list's refresh button
};

}  // namespace finance
