#include "app/startup.h"

#include <QApplication>

#include "app/exit_routine.h"
#include "app/login_flow.h"
#include "app/qr_report.h"
#include "app/qr_scan_hook.h"
#include "core/directories.h"
#include "mainwindow/main_window.h"
#include "qrcode/encoder.h"
#include "qrcode/qrcode.h"
#include "ui/message_box_window.h"
#include "ui/program_end.h"

namespace app {

int Run(const ui::Settings& settings) {
    core::EnsureDirectory(settings.dataDirectory.toStdString());

    // The login and main windows of the run, and the shared state they work on.
    LoginFlow flow(settings);

    // The exit routine: runs once, whichever path ends the run, and releases the shared objects in
    // their fixed order (the wiring files add their subsystems' objects). Windows themselves go
    // when this function returns.
    AtExit(ExitStep::QrModule, [] { qrcode::SetScanHook({}); });
    AtExit(ExitStep::UserListMenu, [&flow] {
        if (mainwindow::MainWindow* main = flow.mainWindow()) main->ReleaseUserMenu();
    });
    AtExit(ExitStep::MessageBox, [] {
        if (ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance()) box->deleteLater();
    });
    ui::SetExitRoutine(RunExitSteps);

    InstallQrReportHandler();
    qrcode::Initialise();
    InstallQrScanHook();

    flow.ShowLogin();

    if (!ui::ProgramEnding()) QApplication::exec();
    ui::RunExitRoutineOnce();
    return 0;
}

}  // namespace app
