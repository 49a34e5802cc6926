#include "app/wiring.h"
#include "mainwindow/main_window.h"

namespace app {

// The main window's entries for the message centre and the chat with customer service; none yet.
void WireMessaging(mainwindow::MainWindow&) {}

}  // namespace app
