#pragma once
// How the subsystems attach their windows to the main window: each owns one wiring file,
// src/app/wire_<subsystem>.cpp, which adds the toolbar and menu entries it serves (their numbers in
// wire_<subsystem>.h), sets the double-click and passes what its windows need from the others.
namespace mainwindow {
class MainWindow;
}

namespace app {

void WireFinance(mainwindow::MainWindow& main);
void WireMessaging(mainwindow::MainWindow& main);
void WirePayment(mainwindow::MainWindow& main);
void WirePromotion(mainwindow::MainWindow& main);
void WireExport(mainwindow::MainWindow& main);

// Every subsystem's wiring, once the main window is created.
void WireAll(mainwindow::MainWindow& main);

}  // namespace app
