// lnldl: the agent client.
#include <QApplication>

#include "app/desktop_integration.h"
#include "app/message_log.h"
#include "app/startup.h"
#include "app/startup_probe.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "ui/settings.h"
#include "ui/skin.h"
#include "version.h"

namespace {

#ifdef _WIN32
constexpr bool kMessagesToLogFile = true;
#else
constexpr bool kMessagesToLogFile = false;  // standard error, which the desktop session keeps
#endif

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (const std::string& argument : platform::CommandLine(argc, argv))
        arguments << QString::fromStdString(argument);

    // Help and version need no display, so the command line is read before Qt starts.
    ui::Settings settings = ui::LoadSettings(ui::DefaultConfigPath());
    const ui::CommandLineResult command = ui::ApplyCommandLine(arguments, settings);
    switch (command.action) {
        case ui::CommandLineAction::ShowHelp:
        case ui::CommandLineAction::ShowVersion:
            platform::WriteToTerminal(command.message.toStdString(), platform::TerminalStream::Output);
            return 0;
        case ui::CommandLineAction::Error:
            platform::WriteToTerminal(command.message.toStdString(), platform::TerminalStream::Error);
            return 2;
        case ui::CommandLineAction::Run:
            break;
    }

    platform::KeepAllocatorLean();  // before Qt starts any thread
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    // A desktop program on Windows has no standard error to read: Qt's messages go to a file.
    if (kMessagesToLogFile) app::LogQtMessagesTo(settings.DataFile(QStringLiteral("lnldl.log")));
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
