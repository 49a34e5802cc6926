/*
 * Reads the commission records of a date range on a worker thread and draws their sums per day as
 * bars. Read starts the worker and gives its future to watcher_, whose signals bring the page
 * progress and the end back to the widget. Finished then either draws the sums or puts a notice
 * where the chart would be; the two are not shown together. reading_ is true from Read until
 * Finished.
 */
#include "finance/earnings_chart.h"

#include <QPromise>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/date_time_text.h"
#include "core/number.h"
#include "core/protocol/finance_endpoints.h"
#include "ui/controls.h"

namespace finance {
namespace {

using namespace std::chrono;

// A consumption record has 9 fields.
constexpr std::size_t kRecordFields = 9;

// The sums stay whole cents until they are shown: 1234 cents become 12.34 yuan here.
QString Yuan(std::int64_t cents) {
    return QString::fromStdString(core::FormatMoney(static_cast<double>(cents) / 100)) + QStringLiteral("元");
}

// The time of day is cut off. A text that cannot be parsed gives the zero date (month 0, day 0),
// which is not a valid calendar day.
year_month_day DayOf(const QString& text) {
    const auto time = core::ParseLocalDateTime(text.toStdString());
    return time ? year_month_day{floor<days>(*time)} : year_month_day{};
}

QString ShortDay(const year_month_day& day) {
    return QString::fromStdString(core::FormatDateTimeText(local_days{day}, 1, 2));
}

// Runs on the worker. QtConcurrent::run keeps its own copies of the arguments, so these references
// stay valid after Read has returned. The one result holds all pages together with their outcome.
void ReadRange(QPromise<AllPages>& promise, const std::string& base, const std::string& from,
               const std::string& to) {
    core::PageReading reading;
    // Oldest first, so the pages follow the days.
    reading.read = [&](int page) {
        return core::ListRecords(
            core::protocol::SendDetailed(core::protocol::OverallConsumption(base, page, "ASC", from, to)),
            kRecordFields);
    };
    // The range has to come before the value, because QPromise ignores a progress value outside
    // its range.
    reading.progress = [&](int read, int pages) {
        promise.setProgressRange(0, pages);
        promise.setProgressValue(read);
    };
    // Cancelling the future does not interrupt a running function; the reading stops only because
    // it asks here.
    reading.cancelled = [&] { return promise.isCanceled(); };
    promise.addResult(core::ReadAllPages(reading));
}

}  // namespace

BarChart DailyCommissionChart(const CommissionByDay& sums, const QString& from, const QString& to) {
    BarChart chart;
    chart.title = QStringLiteral("每日佣金收入 %1 至 %2　合计：%3").arg(from, to, Yuan(sums.totalCents));
    chart.valueAxisTitle = QStringLiteral("元");
    chart.barColour = QColor(0x5d, 0x9b, 0xe8);
    chart.background = QColor(0x16, 0x1b, 0x25);
    for (const DayCommission& day : sums.days)
        chart.bars.push_back({ShortDay(day.day), static_cast<double>(day.cents) / 100, Yuan(day.cents)});
    return chart;
}

EarningsChart::EarningsChart(QWidget* parent, const QString& objectName, QRect geometry)
    : QWidget(parent),
      标签_收益提示(new ui::SpokenLabel(this, "标签_收益提示", ui::kHintRole, QString(), QRect())),
      进度条_收益读取(new QProgressBar(this)),
      按钮EX_取消读取(ui::MakeButton(this, "按钮EX_取消读取", QStringLiteral("取消"), QRect())),
      图表_每日佣金(new BarChartView(this)) {
    setObjectName(objectName);
    setGeometry(geometry);
    // A QWidget subclass paints a style sheet background only with this attribute. In the
    // selector, Qt writes the namespace separator "::" as "--".
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("finance--EarningsChart { background: #161b25; border: 1px solid #2b3446; }"));
    setAccessibleName(QStringLiteral("每日佣金收入"));

    进度条_收益读取->setObjectName("进度条_收益读取");
    进度条_收益读取->setAccessibleName(QStringLiteral("读取进度"));
    进度条_收益读取->setFixedWidth(400);
    进度条_收益读取->setRange(0, 0);
    按钮EX_取消读取->setAccessibleName(QStringLiteral("取消读取"));
    按钮EX_取消读取->setFixedSize(88, 28);
    标签_收益提示->setAlignment(Qt::AlignCenter);
    标签_收益提示->setWordWrap(true);
    图表_每日佣金->setObjectName("图表_每日佣金");
    图表_每日佣金->setAccessibleName(QStringLiteral("每日佣金收入图表"));
    图表_每日佣金->hide();

    // The two stretches have factor 0: they centre the notice, bar and button while the chart is
    // hidden, and give way to the chart's factor of 100 once it is shown.
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(标签_收益提示);
    layout->addWidget(进度条_收益读取, 0, Qt::AlignHCenter);
    layout->addWidget(按钮EX_取消读取, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(图表_每日佣金, 100);
    进度条_收益读取->hide();
    按钮EX_取消读取->hide();

    // The watcher is connected here, before Read sets a future, so that even a reading that ends
    // at once is noticed.
    connect(按钮EX_取消读取, &QPushButton::clicked, this, &EarningsChart::Cancel);
    connect(&watcher_, &QFutureWatcher<AllPages>::progressValueChanged, this,
            [this](int value) { Progress(value, watcher_.progressMaximum()); });
    connect(&watcher_, &QFutureWatcher<AllPages>::finished, this, &EarningsChart::Finished);
}

EarningsChart::~EarningsChart() {
    // The worker holds nothing of this widget; it stops at its next page.
    watcher_.cancel();
}

void EarningsChart::Read(const std::string& baseAddress, const QString& from, const QString& to) {
    watcher_.cancel();
    from_ = from;
    to_ = to;
    // Cleared at the start, so that after a failed or cancelled reading sums() and title() do not
    // describe the range before it.
    sums_ = {};
    title_.clear();
    ShowNotice(QStringLiteral("正在读取%1至%2的佣金记录，请稍后").arg(from, to));
    // A range of 0 to 0 makes the bar a busy indicator until the number of pages is known.
    进度条_收益读取->setRange(0, 0);
    进度条_收益读取->show();
    按钮EX_取消读取->show();
    reading_ = true;
    // Setting the new future detaches the watcher from the old one, so the end of a reading given
    // up above does not reach Finished and cannot hide the new progress.
    watcher_.setFuture(QtConcurrent::run(ReadRange, baseAddress, from.toStdString(), to.toStdString()));
}

// Only asks for the stop; the bar and button go and the notice changes when Finished is called.
void EarningsChart::Cancel() {
    if (reading_) watcher_.cancel();
}

void EarningsChart::Progress(int read, int pages) {
    // Without a page total the bar stays a busy indicator.
    if (pages <= 0) return;
    进度条_收益读取->setRange(0, pages);
    进度条_收益读取->setValue(read);
    ShowNotice(QStringLiteral("正在读取佣金记录：第%1/%2页").arg(read).arg(pages));
}

void EarningsChart::Finished() {
    reading_ = false;
    进度条_收益读取->hide();
    按钮EX_取消读取->hide();
    const QFuture<AllPages> future = watcher_.future();
    // A cancel wins even if a result was stored before it. The count is checked because result()
    // may only be called when there is a result.
    if (future.isCanceled() || future.resultCount() == 0) {
        ShowNotice(QStringLiteral("已取消读取佣金记录"));
    } else {
        const AllPages pages = future.result();
        switch (pages.outcome) {
            case AllPages::Outcome::Complete:
                Draw(SumCommissionByDay(pages.records, DayOf(from_), DayOf(to_)));
                break;
            case AllPages::Outcome::Message:
                ShowNotice(QString::fromStdString(pages.text));
                break;
            case AllPages::Outcome::Failed:
                ShowNotice(QStringLiteral("第%1页佣金记录读取失败，未能画出每日佣金：%2")
                               .arg(pages.failedPage)
                               .arg(pages.text.empty() ? QStringLiteral("服务没有应答")
                                                       : QString::fromStdString(pages.text)));
                break;
            case AllPages::Outcome::Cancelled:
                ShowNotice(QStringLiteral("已取消读取佣金记录"));
                break;
        }
    }
}

void EarningsChart::Draw(const CommissionByDay& sums) {
    // Kept before the check for days, so sums() also answers for a range with nothing to draw;
    // title_ then stays empty.
    sums_ = sums;
    if (sums.days.empty()) {
        ShowNotice(QStringLiteral("%1至%2没有佣金收入").arg(from_, to_));
        return;
    }
    BarChart chart = DailyCommissionChart(sums, from_, to_);
    // The spoken text and the title are taken from the chart before it is moved into the view,
    // after which its contents can no longer be relied on.
    QStringList spoken;
    for (const Bar& bar : chart.bars) spoken << SpokenBar(bar);
    title_ = chart.title;
    图表_每日佣金->SetChart(std::move(chart));
    图表_每日佣金->setAccessibleDescription(title_ + QStringLiteral("；") +
                                            spoken.join(QStringLiteral("，")));
    标签_收益提示->hide();
    图表_每日佣金->show();
}

void EarningsChart::ShowNotice(const QString& text) {
    图表_每日佣金->hide();
    标签_收益提示->setText(text);
    标签_收益提示->show();
}

}  // namespace finance
