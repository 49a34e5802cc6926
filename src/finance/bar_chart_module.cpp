// The chart module (liblnldl_charts.so): bar charts on Qt Charts, loaded by bar_chart.cpp with the
// first chart. Qt Charts brings Qt OpenGL and the GL libraries with it, which the program's
// start-up would otherwise load for a window most runs never open.
#include <QGraphicsTextItem>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "finance/bar_chart.h"

namespace {

// Upright day labels lie on their side, so what must fit a bar's width is the height of the
// digits' ink. The axis itself would cut to "..." any label whose text box (ink plus the text
// item's margins) is wider than the bar's category, even where the digits fit: it is told not to,
// and the size is chosen here instead. It also hides a label whose box crosses the plot's edge,
// so the first and last days get empty slots beside them when their boxes need the room.
constexpr int kSmallestLabelPixels = 9;
constexpr qreal kLabelGap = 2;

struct LabelFit {
    int pixels = kSmallestLabelPixels;
    int step = 1;     // every step-th day is named
    int padding = 0;  // empty slots before the first day and after the last
};

QFont Sized(const QFont& font, int pixels) {
    QFont sized(font);
    sized.setPixelSize(pixels);
    return sized;
}

qreal InkWidth(const QFont& font, const QStringList& labels) {
    const QFontMetricsF metrics(font);
    qreal ink = 0;
    for (const QString& label : labels) ink = std::max(ink, metrics.tightBoundingRect(label).height());
    return ink + kLabelGap;
}

// The width of an upright label's box, measured as the axis measures it: a text item's height.
qreal BoxWidth(const QFont& font, const QString& label) {
    QGraphicsTextItem item;
    item.setFont(font);
    item.setHtml(label);
    return item.boundingRect().height();
}

// The largest size, up to the theme's, whose labels fit their categories across `plotWidth`;
// where even the smallest readable size does not, that size with only every n-th day named.
LabelFit FitLabels(const QFont& font, const QStringList& days, qreal plotWidth) {
    LabelFit fit;
    // The slots and the category width depend on each other; a few rounds settle them.
    for (int round = 0; round < 3; ++round) {
        const qreal category = plotWidth / static_cast<qreal>(days.size() + 2 * fit.padding);
        fit.pixels = kSmallestLabelPixels;
        for (int pixels = std::max(QFontInfo(font).pixelSize(), kSmallestLabelPixels);
             pixels > kSmallestLabelPixels; --pixels) {
            if (InkWidth(Sized(font, pixels), days) <= category) {
                fit.pixels = pixels;
                break;
            }
        }
        const QFont sized = Sized(font, fit.pixels);
        fit.step = std::max(1, static_cast<int>(std::ceil(InkWidth(sized, days) / category)));
        // The first day's box, centred on its category, stays within the plot (1 pixel spare).
        const qreal halfBox = BoxWidth(sized, days.front()) / 2 - 1;
        fit.padding = std::max(0, static_cast<int>(std::ceil(halfBox / category - 0.5)));
    }
    return fit;
}

// Fits the upright labels to the plot area, again whenever it changes. An unnamed day or an empty
// slot keeps a category of its own: an HTML comment, unique and unseen; an empty slot's bar is 0.
void FitUprightLabels(QChart* chart, QBarCategoryAxis* axis, QBarSet* bars, const QStringList& days,
                      const QList<qreal>& values) {
    axis->setLabelsAngle(-90);
    axis->setTruncateLabels(false);
    const QFont themeFont = axis->labelsFont();
    const auto fit = [chart, axis, bars, days, values, themeFont] {
        if (chart->plotArea().width() <= 0) return;
        const LabelFit labels = FitLabels(themeFont, days, chart->plotArea().width());
        QStringList shown;
        QList<qreal> heights;
        for (int i = 0; i < labels.padding; ++i) {
            shown << QStringLiteral("<!--before %1-->").arg(i);
            heights << 0;
        }
        for (int i = 0; i < days.size(); ++i) {
            shown << (i % labels.step == 0 ? days[i] : QStringLiteral("<!--%1-->").arg(i));
            heights << values.value(i);
        }
        for (int i = 0; i < labels.padding; ++i) {
            shown << QStringLiteral("<!--after %1-->").arg(i);
            heights << 0;
        }
        const QFont font = Sized(themeFont, labels.pixels);
        if (axis->labelsFont() != font) axis->setLabelsFont(font);
        if (axis->categories() == shown) return;
        bars->remove(0, bars->count());
        bars->append(heights);
        axis->setCategories(shown);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, axis, fit);
    fit();
}

}  // namespace

extern "C" Q_DECL_EXPORT QWidget* lnldl_make_bar_chart_view(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

extern "C" Q_DECL_EXPORT void lnldl_draw_bar_chart(QWidget* widget, const finance::BarChart& drawing) {
    auto* view = qobject_cast<QChartView*>(widget);
    if (view == nullptr) return;
    auto* bars = new QBarSet(drawing.seriesName);
    double low = 0, high = 0;
    for (const double value : drawing.values) {
        *bars << value;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bars->setColor(drawing.barColour);
    auto* series = new QBarSeries;
    series->append(bars);

    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundBrush(drawing.background);
    chart->setBackgroundRoundness(0);
    chart->legend()->hide();
    chart->addSeries(series);
    chart->setTitle(drawing.title);
    auto* xAxis = new QBarCategoryAxis;
    xAxis->append(drawing.categories);
    auto* yAxis = new QValueAxis;
    yAxis->setRange(low * 1.1, high > 0 ? high * 1.1 : 1);
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    yAxis->setTitleText(drawing.valueAxisTitle);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    // Many categories: upright labels.
    if (drawing.categories.size() > 12)
        FitUprightLabels(chart, xAxis, bars, drawing.categories, drawing.values);

    QChart* previous = view->chart();
    view->setBackgroundBrush(drawing.background);
    view->setChart(chart);
    delete previous;
}

// The loader casts to these types.
static_assert(std::is_same_v<decltype(&lnldl_make_bar_chart_view), finance::MakeBarChartViewFunction>);
static_assert(std::is_same_v<decltype(&lnldl_draw_bar_chart), finance::DrawBarChartFunction>);
