#include "app/wiring.h"
#include "mainwindow/main_window.h"

namespace app {

// The main window's entries for the income and consumption queries, my information, products and remarks;
// none yet.
void WireFinance(mainwindow::MainWindow&) {}

}  // namespace app
