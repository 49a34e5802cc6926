#include "app/startup.h"

#include <QApplication>
#include <QPointer>

#include "app/exit_routine.h"
#include "app/qr_report.h"
#include "app/qr_scan_hook.h"
#include "app/wiring.h"
#include "core/directories.h"
#include "core/session.h"
#include "login/login_window.h"
#include "mainwindow/main_window.h"
#include "qrcode/encoder.h"
#include "qrcode/qrcode.h"
#include "ui/message_box_window.h"
#include "ui/program_end.h"

namespace app {

int Run(const ui::Settings& settings) {
    core::EnsureDirectory(settings.dataDirectory.toStdString());

    // The shared state of the run; windows hold references to it for the whole run.
    core::Session session;
    std::unique_ptr<mainwindow::MainWindow> mainWindow;

    // The exit routine: runs once, whichever path ends the run, and releases the shared objects in
    // their fixed order (the wiring files add their subsystems' objects). Windows themselves go
    // when this function returns.
    AtExit(ExitStep::QrModule, [] { qrcode::SetScanHook({}); });
    AtExit(ExitStep::UserListMenu, [&mainWindow] {
        if (mainWindow) mainWindow->ReleaseUserMenu();
    });
    AtExit(ExitStep::MessageBox, [] {
        if (ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance()) box->deleteLater();
    });
    ui::SetExitRoutine(RunExitSteps);

    InstallQrReportHandler();
    qrcode::Initialise();
    InstallQrScanHook();

    // Destroys itself after a successful login; until then its close button ends the run.
    QPointer<login::LoginWindow> loginWindow = new login::LoginWindow(session, settings, [&] {
        mainWindow = mainwindow::MainWindow::Create(session, settings);
        if (!mainWindow) return;
        WireAll(*mainWindow);
        mainWindow->show();
    });
    loginWindow->show();

    if (!ui::ProgramEnding()) QApplication::exec();
    ui::RunExitRoutineOnce();
    delete loginWindow.data();
    return 0;
}

}  // namespace app
