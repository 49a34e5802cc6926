#pragma once
// What a screen reader finds in a bar chart: the chart as a list named by its title, one item per
// bar saying its category and value ("02-24：50元"), the chosen bar as the list's current item.

namespace finance {

// Makes Qt's accessibility give every BarChartView these items; once per run is enough.
void InstallBarChartAccessibility();

}  // namespace finance
