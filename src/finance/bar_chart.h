#pragma once
// A bar chart of one series, one bar per category, and where each of its parts is drawn. The
// places are worked out here, apart from the painting (bar_chart_view.h), so that the picture,
// the mouse, the keyboard and screen readers all go by the same bars.
#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

namespace finance {

struct Bar {
    QString label;      // the category, under the bar ("02-24")
    double value = 0;   // the bar's height, in the value axis's unit
    QString valueText;  // the value as said ("50元")
};

struct BarChart {
    QString title;
    QString valueAxisTitle;
    QList<Bar> bars;
    QColor barColour;
    QColor background;
};

// A bar's text for the keyboard, the mouse and screen readers: "02-24：50元".
QString SpokenBar(const Bar& bar);

// The title's font beside the chart's `font`.
QFont TitleFont(const QFont& font);

// One named line of the value axis.
struct ValueTick {
    double value = 0;
    qreal y = 0;
    QString text;
};

// A category's label: its text whole, its box (upright labels: standing, read from the bottom).
struct CategoryLabel {
    int bar = 0;
    QString text;
    QRectF box;
};

struct BarChartLayout {
    QRectF titleBox;
    QRectF axisTitleBox;
    QRectF plot;
    qreal zeroY = 0;  // the axis line's row of pixels
    QList<ValueTick> ticks;
    QList<QRectF> bars;  // one per bar, whole pixels: ending above zeroY, or starting below it (< 0)
    QList<CategoryLabel> labels;
    QFont labelFont;
    bool uprightLabels = false;
    int labelStep = 1;  // every step-th category is named

    // The bar under `point`, anywhere in its column or on its label; -1 for none.
    int BarAt(QPointF point) const;
    // Bar `index`'s column of the plot, its full height: where the mouse finds it.
    QRectF Column(int index) const;
};

// The smallest size a category label is drawn at; where even that does not fit its bar's width,
// only every n-th category is named.
inline constexpr int kSmallestLabelPixels = 9;

// The places of `chart`'s parts in a widget of `size`, its texts in `font`.
BarChartLayout LayOutBarChart(const BarChart& chart, QSizeF size, const QFont& font);

}  // namespace finance
