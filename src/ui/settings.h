#pragma once
// The client's settings: ~/.config/lnldl/lnldl.conf (QSettings INI), then the command line.
//
//   base_url=http://127.0.0.1:18080/        the service base address
//   admin_recipient_id=0123456789abcdef     the administrator's chat recipient identifier
//   data_dir=/home/me/.local/share/lnldl    lnldl.ini, the chat files, the QR picture
#include <QString>
#include <QStringList>
#include <string>

namespace ui {

inline constexpr const char* kDefaultBaseAddress = "http://127.0.0.1:18080/";
// The administrator as the local service knows him, beside the default base address.
inline constexpr const char* kDefaultAdminRecipientId = "300989062c94833f";

struct Settings {
    std::string baseAddress = kDefaultBaseAddress;  // always ends in "/"
    std::string adminRecipientId = kDefaultAdminRecipientId;
    QString dataDirectory;  // no trailing "/"
    // The single-instance name. Empty: the per-user default; tests give their own.
    QString instanceName;

    // A file in the data folder ("lnldl.ini", "liaotian/chatroom.ini", ...).
    QString DataFile(const QString& relativePath) const;
};

// A base address that does not end in "/" gets one.
std::string WithTrailingSlash(std::string address);

QString DefaultConfigPath();
QString DefaultDataDirectory();

// Defaults, overridden by what the file holds (a missing file changes nothing).
Settings LoadSettings(const QString& configPath);

enum class CommandLineAction { Run, ShowHelp, ShowVersion, Error };
struct CommandLineResult {
    CommandLineAction action = CommandLineAction::Run;
    QString message;  // help, version or error text to print
};

// Applies --base-url and --data-dir (as "--opt value" or "--opt=value"); --help, --version.
// `arguments` start with the program name; single-dash options are left to Qt.
CommandLineResult ApplyCommandLine(const QStringList& arguments, Settings& settings);

}  // namespace ui
