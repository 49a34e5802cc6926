#pragma once
// The run from start-up to its end, between main()'s command line and its return.
#include "ui/settings.h"

namespace app {

// Builds the shared objects, registers the exit routine, initialises the QR module, shows the
// login window and runs the event loop until the program ends. Needs the QApplication.
int Run(const ui::Settings& settings);

}  // namespace app
