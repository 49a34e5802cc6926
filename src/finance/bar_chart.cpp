#include "finance/bar_chart.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace finance {
namespace {

constexpr qreal kMargin = 10;
constexpr qreal kGap = 6;
constexpr qreal kBarShare = 0.6;  // of a category's width
constexpr qreal kWidestBar = 56;
constexpr qreal kLabelGap = 2;  // between two neighbouring labels' ink
constexpr int kValueLines = 5;  // about this many named lines on the value axis

// 1, 2 or 5 times a power of ten, at least `rough`.
double NiceStep(double rough) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

QFont Sized(const QFont& font, int pixels) {
    QFont sized(font);
    sized.setPixelSize(pixels);
    return sized;
}

// How wide an upright label's digits stand: the height of their ink, plus the gap to the next.
qreal UprightInk(const QFont& font, const QList<Bar>& bars) {
    const QFontMetricsF metrics(font);
    qreal ink = 0;
    for (const Bar& bar : bars) ink = std::max(ink, metrics.tightBoundingRect(bar.label).height());
    return ink + kLabelGap;
}

qreal WidestLabel(const QFont& font, const QList<Bar>& bars) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const Bar& bar : bars) widest = std::max(widest, metrics.horizontalAdvance(bar.label));
    return widest;
}

// The labels across categories `category` wide: level in `font` where every one fits; else
// upright at the largest size down to the smallest whose digits fit, or at the smallest with
// only every n-th named.
void FitLabels(BarChartLayout& layout, const QList<Bar>& bars, const QFont& font, qreal category) {
    layout.labelFont = font;
    layout.uprightLabels = false;
    layout.labelStep = 1;
    if (WidestLabel(font, bars) + 2 * kLabelGap <= category) return;
    layout.uprightLabels = true;
    for (int pixels = std::max(QFontInfo(font).pixelSize(), kSmallestLabelPixels);
         pixels >= kSmallestLabelPixels; --pixels) {
        layout.labelFont = Sized(font, pixels);
        if (UprightInk(layout.labelFont, bars) <= category) return;
    }
    layout.labelStep =
        std::max(1, static_cast<int>(std::ceil(UprightInk(layout.labelFont, bars) / category)));
}

}  // namespace

QFont TitleFont(const QFont& font) {
    QFont title = Sized(font, QFontInfo(font).pixelSize() + 3);
    title.setBold(true);
    return title;
}

QString SpokenBar(const Bar& bar) {
    return bar.label + QStringLiteral("：") + bar.valueText;
}

int BarChartLayout::BarAt(QPointF point) const {
    if (bars.isEmpty() || point.x() < plot.left() || point.x() >= plot.right() || point.y() < plot.top())
        return -1;
    const qreal bottom =
        labels.isEmpty() ? plot.bottom() : std::max(plot.bottom(), labels.back().box.bottom());
    if (point.y() > bottom) return -1;
    const qreal category = plot.width() / static_cast<qreal>(bars.size());
    return std::clamp(static_cast<int>((point.x() - plot.left()) / category), 0,
                      static_cast<int>(bars.size()) - 1);
}

QRectF BarChartLayout::Column(int index) const {
    if (index < 0 || index >= bars.size()) return {};
    const qreal category = plot.width() / static_cast<qreal>(bars.size());
    return QRectF(plot.left() + category * index, plot.top(), category, plot.height());
}

BarChartLayout LayOutBarChart(const BarChart& chart, QSizeF size, const QFont& font) {
    BarChartLayout layout;
    const QFontMetricsF metrics(font);

    // The value axis: from below the lowest value (or 0) to above the highest, in round steps.
    double low = 0, high = 0;
    for (const Bar& bar : chart.bars) {
        low = std::min(low, bar.value);
        high = std::max(high, bar.value);
    }
    if (high == low) high = 1;
    const double step = NiceStep((high - low) * 1.1 / kValueLines);
    low = std::floor(low * 1.1 / step) * step;
    high = std::ceil(high * 1.1 / step) * step;
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 2);
    QStringList tickTexts;
    qreal tickWidth = metrics.horizontalAdvance(chart.valueAxisTitle);
    const int lines = static_cast<int>(std::lround((high - low) / step));
    for (int i = 0; i <= lines; ++i) {
        const double value = low + step * i;
        tickTexts << QString::number(std::abs(value) < step / 2 ? 0.0 : value, 'f', decimals);
        tickWidth = std::max(tickWidth, metrics.horizontalAdvance(tickTexts.back()));
    }

    // Top down: the title, the axis's unit, the plot; the labels at the bottom.
    const QFont titleFont = TitleFont(font);
    const qreal width = size.width() - 2 * kMargin;
    const QRectF titleText = QFontMetricsF(titleFont).boundingRect(
        QRectF(0, 0, width, size.height()), Qt::AlignCenter | Qt::TextWordWrap, chart.title);
    layout.titleBox = QRectF(kMargin, kMargin, width, titleText.height());
    layout.axisTitleBox = QRectF(kMargin, layout.titleBox.bottom() + kGap, tickWidth, metrics.height());
    const qreal plotLeft = kMargin + tickWidth + kGap;
    // The plot on whole pixels: the axis, rounded to a pixel row, stays inside it whatever the
    // font's fractional heights.
    const qreal plotTop = std::ceil(layout.axisTitleBox.bottom() + metrics.height() / 2);
    const qreal plotWidth = std::max<qreal>(1, size.width() - kMargin - plotLeft);
    const qreal category = plotWidth / static_cast<qreal>(std::max<qsizetype>(1, chart.bars.size()));
    FitLabels(layout, chart.bars, font, category);
    const QFontMetricsF labelMetrics(layout.labelFont);
    const qreal band =
        layout.uprightLabels ? WidestLabel(layout.labelFont, chart.bars) : labelMetrics.height();
    const qreal plotBottom = std::max(plotTop + 1, std::floor(size.height() - kMargin - band - kGap));
    layout.plot = QRectF(plotLeft, plotTop, plotWidth, plotBottom - plotTop);

    const auto yOf = [&](double value) {
        return layout.plot.bottom() - (value - low) / (high - low) * layout.plot.height();
    };
    layout.zeroY = std::round(yOf(0));
    for (int i = 0; i <= lines; ++i)
        layout.ticks.push_back({low + step * i, yOf(low + step * i), tickTexts[i]});

    // Whole pixels, so that the edges stay sharp at any scale.
    const qreal barWidth = std::clamp<qreal>(std::round(category * kBarShare), 1, kWidestBar);
    for (int i = 0; i < chart.bars.size(); ++i) {
        const qreal centre = layout.plot.left() + category * (i + 0.5);
        const qreal left = std::round(centre - barWidth / 2);
        const qreal top = std::round(yOf(chart.bars[i].value));
        layout.bars << (top <= layout.zeroY ? QRectF(left, top, barWidth, layout.zeroY - top)
                                            : QRectF(left, layout.zeroY + 1, barWidth, top - layout.zeroY));
        if (i % layout.labelStep != 0) continue;
        const QString& text = chart.bars[i].label;
        const qreal length = labelMetrics.horizontalAdvance(text);
        const qreal thickness = labelMetrics.height();
        const QRectF box = layout.uprightLabels
                               ? QRectF(centre - thickness / 2, plotBottom + kGap, thickness, length)
                               : QRectF(centre - length / 2, plotBottom + kGap, length, thickness);
        layout.labels.push_back({i, text, box});
    }
    return layout;
}

}  // namespace finance
