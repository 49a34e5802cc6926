#pragma once
// Earnings at a glance: the commission earned per day over a date range, as bars. Every page of
// the range is read on a worker thread, with its progress and a cancel, so the window stays in
// use meanwhile; a page that cannot be read is said in the chart's place.
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "core/all_pages.h"
#include "finance/bar_chart_view.h"
#include "finance/daily_commission.h"
#include "ui/spoken_label.h"

namespace finance {

using core::AllPages;

// The chart of `sums` over the days `from` to `to` ("yyyy-MM-dd"): a bar per day ("MM-dd") in
// yuan, the total in the title.
BarChart DailyCommissionChart(const CommissionByDay& sums, const QString& from, const QString& to);

class EarningsChart : public QWidget {
    Q_OBJECT
  public:
    EarningsChart(QWidget* parent, const QString& objectName, QRect geometry);
    ~EarningsChart() override;

    // Reads the records from `from` to `to` ("yyyy-MM-dd") and draws their sums per day; a
    // reading under way is given up first.
    void Read(const std::string& baseAddress, const QString& from, const QString& to);
    void Cancel();
    bool Reading() const { return reading_; }

    // What is shown: the sums drawn last, the chart's title, the text in the chart's place.
    const CommissionByDay& sums() const { return sums_; }
    QString title() const { return title_; }
    QString notice() const { return 标签_收益提示->text(); }
    bool ChartShown() const { return !图表_每日佣金->isHidden(); }
    BarChartView* view() const { return 图表_每日佣金; }

  private:
    void Progress(int read, int pages);
    void Finished();
    void Draw(const CommissionByDay& sums);
    void ShowNotice(const QString& text);

    ui::SpokenLabel* 标签_收益提示;
    QProgressBar* 进度条_收益读取;
    QPushButton* 按钮EX_取消读取;
    BarChartView* 图表_每日佣金;
    QFutureWatcher<AllPages> watcher_;
    QString from_, to_, title_;
    bool reading_ = false;
    CommissionByDay sums_;
};

}  // namespace finance
