/*
 * Calls the five subsystem wirings in turn on one main window.
 */
#include "app/wiring.h"

namespace app {

void WireAll(mainwindow::MainWindow& main) {
    WireFinance(main);
    WireMessaging(main);
    WirePayment(main);
    WirePromotion(main);
    WireExport(main);
}

}  // namespace app
