// A process that reaches its main window: prints "ready" when it holds the main window, and
// "activated" once another instance brought that window forward (shown, on top), then ends.
// A second instance prints "farewell " and the notice of why it ends, presses its OK and ends
// through the program's end.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "core/session.h"
#include "mainwindow/main_window.h"
#include "ui/message_box_window.h"
#include "ui/program_end.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2) return 2;
    core::Session state;
    ui::Settings settings;
    settings.instanceName = QString::fromLocal8Bit(argv[1]);

    std::unique_ptr<mainwindow::MainWindow> window = mainwindow::MainWindow::Create(state, settings);
    if (!window) {
        // The notice of why this copy ends: printed, then its OK pressed, which ends the program.
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        if (!box || !box->isVisible() || box->title() != mainwindow::kAlreadyRunningTitle) return 3;
        std::printf("farewell %s\n", box->content().toUtf8().constData());
        std::fflush(stdout);
        QTimer::singleShot(0, box, [box] {
            if (auto* ok = box->findChild<QPushButton*>("按钮EX_信息框_确定")) ok->click();
        });
        return QApplication::exec() == 0 && ui::ProgramEnding() ? 0 : 3;
    }
    window->show();
    window->showMinimized();
    std::puts("ready");
    std::fflush(stdout);

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && window->isVisible() &&
            !window->isMinimized()) {
            std::puts("activated");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    poll.start(20);
    return QApplication::exec();
}
