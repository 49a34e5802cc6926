#pragma once
// A bar chart drawn with QPainter: the value of the bar under the mouse in a tooltip and beside
// the bar, a bar chosen with the arrow keys (Home, End) showing its value the same way, and one
// accessible text per bar for screen readers (bar_chart_accessible.h).
#include <QWidget>

#include "finance/bar_chart.h"

namespace finance {

class BarChartView : public QWidget {
    Q_OBJECT
  public:
    explicit BarChartView(QWidget* parent);

    // Draws `chart` instead of what was shown; no bar is chosen.
    void SetChart(BarChart chart);
    const BarChart& chart() const { return chart_; }
    const BarChartLayout& places() const { return places_; }

    // The bar chosen by keyboard or click, -1 for none; SelectBar(-1) clears it.
    int selectedBar() const { return selected_; }
    void SelectBar(int index);
    int hoveredBar() const { return hovered_; }
    // The bar whose value is shown beside it: the one under the mouse, else the chosen one.
    int ShownBar() const { return hovered_ >= 0 ? hovered_ : selected_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void LayOut();
    void Hover(int index);
    void DrawValue(QPainter& painter, int index) const;

    BarChart chart_;
    BarChartLayout places_;
    int selected_ = -1;
    int hovered_ = -1;
};

}  // namespace finance
