#include "app/wiring.h"
#include "mainwindow/main_window.h"

namespace app {

// The main window's entries for the export of the user list; none yet.
void WireExport(mainwindow::MainWindow&) {}

}  // namespace app
