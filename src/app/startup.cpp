#include "app/startup.h"

#include <QApplication>
#include <QPointer>

#include "app/qr_report.h"
#include "core/session.h"
#include "core/directories.h"
#include "login/login_window.h"
#include "mainwindow/main_window.h"
#include "qrcode/qrcode.h"
#include "ui/message_box_window.h"
#include "ui/program_end.h"

namespace app {

int Run(const ui::Settings& settings) {
    core::EnsureDirectory(settings.dataDirectory.toStdString());

    // The shared state of the run; windows hold references to it for the whole run.
    core::Session session;
    std::unique_ptr<mainwindow::MainWindow> mainWindow;

    // The exit routine releases the shared user-interface objects. Runs once, whichever path ends
    // the run; windows themselves go when main() returns.
    ui::SetExitRoutine([] {
        if (ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance()) box->deleteLater();
    });

    InstallQrReportHandler();
    qrcode::Initialise();

    // Destroys itself after a successful login; until then its close button ends the run.
    QPointer<login::LoginWindow> loginWindow = new login::LoginWindow(session, settings, [&] {
        mainWindow = mainwindow::MainWindow::Create(session, settings);
        if (mainWindow) mainWindow->show();
    });
    loginWindow->show();

    if (!ui::ProgramEnding()) QApplication::exec();
    ui::RunExitRoutineOnce();
    delete loginWindow.data();
    return 0;
}

}  // namespace app
