#include "app/wiring.h"
#include "mainwindow/main_window.h"

namespace app {

// The main window's entries for the top-up centre; none yet.
void WirePayment(mainwindow::MainWindow&) {}

}  // namespace app
