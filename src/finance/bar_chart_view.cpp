/*
 * Draws a bar chart with QPainter and lets the mouse and keyboard pick out a bar. A new chart, a
 * resize or a font change goes through LayOut, which stores the positions in places_; painting,
 * hit testing and tooltips all read them from there. Input handlers change the hovered or selected
 * index and request a repaint, and choosing a bar is also announced to screen readers. Both
 * indices point into chart_.bars, so they are reset whenever the chart is replaced.
 */
#include "finance/bar_chart_view.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "finance/bar_chart_accessible.h"
#include "ui/tool_tip.h"

namespace finance {
namespace {

const QColor kText(0xdd, 0xe3, 0xee);
const QColor kAxisText(0x9a, 0xa4, 0xb6);
const QColor kGridLine(0x2b, 0x34, 0x46);
const QColor kZeroLine(0x7f, 0x8a, 0xa0);
const QColor kValueBox(0x0e, 0x12, 0x1a);

}  // namespace

BarChartView::BarChartView(QWidget* parent) : QWidget(parent) {
    InstallBarChartAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // show nothing.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget before
    // drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarChartView::SetChart(BarChart chart) {
    chart_ = std::move(chart);
    selected_ = -1;
    hovered_ = -1;
    LayOut();
}

void BarChartView::LayOut() {
    places_ = LayOutBarChart(chart_, size(), font());
    update();
}

void BarChartView::SelectBar(int index) {
    // Accepts -1 to clear the choice and ignores other indices out of range. Choosing the same bar
    // again returns here, so it is not announced twice.
    if (index < -1 || index >= chart_.bars.size() || index == selected_) return;
    selected_ = index;
    update();
    // Clearing repaints but sends no event, since there is no child to name.
    if (index < 0) return;
    // Screen readers follow the chosen bar as they follow a list's current item.
    QAccessibleEvent focus(this, QAccessible::Focus);
    // The zero-based bar index is what Qt hands to the list's child() to find the item.
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
}

void BarChartView::Hover(int index) {
    // Spares a repaint for each mouse move within the same bar.
    if (index == hovered_) return;
    hovered_ = index;
    update();
}

bool BarChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = places_.BarAt(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The column is passed as the tip's area, so Qt hides the tip once the pointer leaves
            // that bar.
            QToolTip::showText(help->globalPos(), ui::PlainToolTip(SpokenBar(chart_.bars[index])), this,
                               places_.Column(index).toAlignedRect());
        }
        return true;
    }
    return QWidget::event(event);
}

void BarChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void BarChartView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The layout is measured with the widget's font, so a new font makes the stored places out of
    // date.
    if (event->type() == QEvent::FontChange) LayOut();
}

void BarChartView::keyPressEvent(QKeyEvent* event) {
    const int last = static_cast<int>(chart_.bars.size()) - 1;
    if (last < 0) return QWidget::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Right:
            // With 5 bars, Right goes from no choice to 0 and stays at 4 once there; Left starts
            // at 4 and stops at 0.
            SelectBar(selected_ < 0 ? 0 : std::min(selected_ + 1, last));
            break;
        case Qt::Key_Left:
            SelectBar(selected_ < 0 ? last : std::max(selected_ - 1, 0));
            break;
        case Qt::Key_Home:
            SelectBar(0);
            break;
        case Qt::Key_End:
            SelectBar(last);
            break;
        default:
            // Returns at once, so a key not used here leaves the hovered bar as it is.
            return QWidget::keyPressEvent(event);
    }
    // The value shown follows the keyboard, not the bar the pointer happens to rest on, until
    // the pointer moves again.
    Hover(-1);
}

void BarChartView::mouseMoveEvent(QMouseEvent* event) {
    Hover(places_.BarAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void BarChartView::mousePressEvent(QMouseEvent* event) {
    const int index = places_.BarAt(event->position());
    // A click beside the bars keeps the current choice.
    if (event->button() == Qt::LeftButton && index >= 0) SelectBar(index);
    QWidget::mousePressEvent(event);
}

void BarChartView::leaveEvent(QEvent* event) {
    Hover(-1);
    QWidget::leaveEvent(event);
}

void BarChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), chart_.background);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setPen(kText);
    painter.setFont(TitleFont(font()));
    painter.drawText(places_.titleBox, Qt::AlignCenter | Qt::TextWordWrap, chart_.title);
    painter.setFont(font());
    painter.setPen(kAxisText);
    painter.drawText(places_.axisTitleBox, Qt::AlignRight | Qt::AlignVCenter, chart_.valueAxisTitle);

    // The value axis: a line and a number per step.
    const qreal textHeight = fontMetrics().height();
    for (const ValueTick& tick : places_.ticks) {
        // Line and number share the rounded position: a tick at 120.4 with 16-pixel text gives a
        // line at 120 and a text box from 112 to 128.
        const qreal y = std::round(tick.y);
        painter.setPen(kGridLine);
        painter.drawLine(QPointF(places_.plot.left(), y), QPointF(places_.plot.right(), y));
        painter.setPen(kAxisText);
        painter.drawText(
            QRectF(places_.axisTitleBox.left(), y - textHeight / 2, places_.axisTitleBox.width(), textHeight),
            Qt::AlignRight | Qt::AlignVCenter, tick.text);
    }

    const int shown = ShownBar();
    for (int i = 0; i < places_.bars.size(); ++i) {
        // Two bars can be lit at once: the one under the mouse, whose value is shown, and the
        // chosen one.
        const bool marked = i == shown || i == selected_;
        painter.fillRect(places_.bars[i], marked ? chart_.barColour.lighter(140) : chart_.barColour);
    }
    // Drawn after the bars so that they do not cover it.
    painter.setPen(kZeroLine);
    painter.drawLine(QPointF(places_.plot.left(), places_.zeroY),
                     QPointF(places_.plot.right(), places_.zeroY));

    painter.setPen(kAxisText);
    painter.setFont(places_.labelFont);
    for (const CategoryLabel& label : places_.labels) {
        if (!places_.uprightLabels) {
            painter.drawText(label.box, Qt::AlignCenter, label.text);
            continue;
        }
        // Read from the bottom, its end at the axis.
        painter.save();
        // The origin moves to the label's centre and the axes turn, so the box is given with its
        // sides swapped: 14 wide by 40 high becomes (-20, -7, 40, 14). The save and restore around
        // this keep the rotation from reaching the next label.
        painter.translate(label.box.center());
        painter.rotate(-90);
        painter.drawText(
            QRectF(-label.box.height() / 2, -label.box.width() / 2, label.box.height(), label.box.width()),
            Qt::AlignCenter, label.text);
        painter.restore();
    }

    if (selected_ >= 0 && hasFocus()) {
        painter.setPen(QPen(kText, 1, Qt::DotLine));
        painter.drawRect(places_.Column(selected_).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // Comes last so that the box lies over bars and labels; DrawValue also leaves its font, brush
    // and antialiasing set on the painter.
    if (shown >= 0) DrawValue(painter, shown);
}

// The bar's day and value in a box above it (below it when negative), within the plot.
void BarChartView::DrawValue(QPainter& painter, int index) const {
    painter.setFont(font());
    const QString text = SpokenBar(chart_.bars[index]);
    const QFontMetricsF metrics(font());
    // Leaves 6 pixels beside the text on either side and 3 above and below.
    const QSizeF size(metrics.horizontalAdvance(text) + 12, metrics.height() + 6);
    const QRectF bar = places_.bars[index];
    const bool below = chart_.bars[index].value < 0;
    QRectF box(QPointF(bar.center().x() - size.width() / 2,
                       below ? bar.bottom() + 4 : bar.top() - 4 - size.height()),
               size);
    const QRectF room = QRectF(rect()).adjusted(2, places_.plot.top(), -2, -2);
    // std::clamp needs a lower bound no greater than the upper one, hence the max. In a widget 300
    // wide the room runs from 2 to 298: a box 80 wide may start between 2 and 218, while one 400
    // wide would get an upper bound of -102 and is held at 2 instead.
    box.moveLeft(std::clamp(box.left(), room.left(), std::max(room.left(), room.right() - box.width())));
    box.moveTop(std::clamp(box.top(), room.top(), std::max(room.top(), room.bottom() - box.height())));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(chart_.barColour);
    painter.setBrush(kValueBox);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(kText);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace finance
