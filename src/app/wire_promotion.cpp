#include "app/wiring.h"
#include "mainwindow/main_window.h"

namespace app {

// The main window's entries for the promotion link; none yet.
void WirePromotion(mainwindow::MainWindow&) {}

}  // namespace app
