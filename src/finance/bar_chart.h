#pragma once
// A bar chart drawn by the chart module (bar_chart_module.cpp, a module of the program: Qt Charts
// and the OpenGL libraries it brings are loaded with the first chart, not at start-up).
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace finance {

// One series of bars, one per category, on a value axis from below the lowest value (or 0) to
// above the highest.
struct BarChart {
    QString title;
    QString seriesName;
    QString valueAxisTitle;
    QStringList categories;
    QList<double> values;  // one per category
    QColor barColour;
    QColor background;
};

// A view for bar charts, child of `parent`; nullptr when the chart module cannot be loaded.
QWidget* MakeBarChartView(QWidget* parent);

// Draws `chart` in a view MakeBarChartView made, replacing what it showed.
void DrawBarChart(QWidget* view, const BarChart& chart);

// The module's two functions.
using MakeBarChartViewFunction = QWidget* (*)(QWidget* parent);
using DrawBarChartFunction = void (*)(QWidget* view, const BarChart& chart);

}  // namespace finance
