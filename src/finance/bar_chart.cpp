/*
 * Looks up the chart module's two functions on first use and forwards calls to them.
 */
#include "finance/bar_chart.h"

#include "ui/program_module.h"

namespace finance {
namespace {

struct ChartModule {
    MakeBarChartViewFunction make = nullptr;
    DrawBarChartFunction draw = nullptr;
};

const ChartModule& Module() {
    // Initialised once, and a failed lookup is kept too, so it is not tried again in this run.
    static const ChartModule module = [] {
        const ui::ProgramModule places = LNLDL_PROGRAM_MODULE(LNLDL_CHARTS);
        ChartModule found;
        found.make = reinterpret_cast<MakeBarChartViewFunction>(
            ui::FindModuleFunction(places, "lnldl_make_bar_chart_view"));
        found.draw =
            reinterpret_cast<DrawBarChartFunction>(ui::FindModuleFunction(places, "lnldl_draw_bar_chart"));
        // Both or neither: a view that could not be drawn in is never made.
        if (found.make == nullptr || found.draw == nullptr) found = {};
        return found;
    }();
    return module;
}

}  // namespace

QWidget* MakeBarChartView(QWidget* parent) {
    return Module().make ? Module().make(parent) : nullptr;
}

void DrawBarChart(QWidget* view, const BarChart& chart) {
    if (view != nullptr && Module().draw) Module().draw(view, chart);
}

}  // namespace finance
