// lnldl: the agent client.
#include <QApplication>
#include <cstdio>

#include "app/desktop_integration.h"
#include "app/startup.h"
#include "app/startup_probe.h"
#include "platform/memory.h"
#include "ui/settings.h"
#include "ui/skin.h"
#include "version.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    // Help and version need no display, so the command line is read before Qt starts.
    ui::Settings settings = ui::LoadSettings(ui::DefaultConfigPath());
    const ui::CommandLineResult command = ui::ApplyCommandLine(arguments, settings);
    switch (command.action) {
        case ui::CommandLineAction::ShowHelp:
        case ui::CommandLineAction::ShowVersion:
            std::fputs(command.message.toLocal8Bit().constData(), stdout);
            return 0;
        case ui::CommandLineAction::Error:
            std::fputs(command.message.toLocal8Bit().constData(), stderr);
            return 2;
        case ui::CommandLineAction::Run:
            break;
    }

    platform::KeepAllocatorLean();  // before Qt starts any thread
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    QApplication::setApplicationName("lnldl");
    QApplication::setApplicationVersion(QString::fromLatin1(lnldl::kVersion));
    app::SetDesktopIdentity(application);
    app::InstallQtTranslations(application);
    // Hiding the login window must not end the run: only "end the program" does.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::ApplySkin(application);
    app::ArmStartupProbe();
    return app::Run(settings);
}
