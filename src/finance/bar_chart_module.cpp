// The chart module (liblnldl_charts.so): bar charts on Qt Charts, loaded by bar_chart.cpp with the
// first chart. Qt Charts brings Qt OpenGL and the GL libraries with it, which the program's
// start-up would otherwise load for a window most runs never open.
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <type_traits>

#include "finance/bar_chart.h"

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
    // Many categories: upright labels, which the axis never shortens.
    if (drawing.categories.size() > 12) xAxis->setLabelsAngle(-90);
    auto* yAxis = new QValueAxis;
    yAxis->setRange(low * 1.1, high > 0 ? high * 1.1 : 1);
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    yAxis->setTitleText(drawing.valueAxisTitle);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);

    QChart* previous = view->chart();
    view->setBackgroundBrush(drawing.background);
    view->setChart(chart);
    delete previous;
}

// The loader casts to these types.
static_assert(std::is_same_v<decltype(&lnldl_make_bar_chart_view), finance::MakeBarChartViewFunction>);
static_assert(std::is_same_v<decltype(&lnldl_draw_bar_chart), finance::DrawBarChartFunction>);
