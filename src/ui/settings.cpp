/*
 * Builds the settings in layers: built-in defaults, then the INI file, then the command line. Each
 * layer overwrites the one before in the same Settings object, so LoadSettings has to run before
 * ApplyCommandLine. Both pass addresses and folders through the same helpers, so either source
 * yields the same form.
 */
#include "ui/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "version.h"

namespace ui {
namespace {

const QString kHelp = QStringLiteral(
    "用法: lnldl [选项]\n"
    "澜鹭代理系统\n\n"
    "  --base-url URL   服务地址 (默认 %1)\n"
    "  --data-dir DIR   数据文件夹 (默认 %2)\n"
    "  --help           显示本帮助\n"
    "  --version        显示版本\n\n"
    "设置文件: %3 (base_url, admin_recipient_id, data_dir)\n");

// Also drops a trailing "/" and resolves dots: "/a//b/../c/" becomes "/a/c". DataFile relies on
// this when it adds its own separator.
QString CleanDirectory(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

}  // namespace

QString Settings::DataFile(const QString& relativePath) const {
    return dataDirectory + "/" + relativePath;
}

std::string WithTrailingSlash(std::string address) {
    if (address.empty() || address.back() != '/') address += '/';
    return address;
}

// The generic location has no application name in it, so the path does not depend on what the
// application is called.
QString DefaultConfigPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/lnldl/lnldl.conf";
}

QString DefaultDataDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/lnldl";
}

Settings LoadSettings(const QString& configPath) {
    Settings settings;
    settings.dataDirectory = DefaultDataDirectory();
    const QSettings file(configPath, QSettings::IniFormat);
    // A missing key reads as an empty string, so absent and blank entries both keep the default.
    const QString base = file.value("base_url").toString().trimmed();
    if (!base.isEmpty()) settings.baseAddress = WithTrailingSlash(base.toStdString());
    const QString admin = file.value("admin_recipient_id").toString().trimmed();
    if (!admin.isEmpty()) settings.adminRecipientId = admin.toStdString();
    const QString data = file.value("data_dir").toString().trimmed();
    if (!data.isEmpty()) settings.dataDirectory = CleanDirectory(data);
    return settings;
}

// Stops at the first help, version or error; options before it have already been written to
// `settings`.
CommandLineResult ApplyCommandLine(const QStringList& arguments, Settings& settings) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            return {CommandLineAction::ShowHelp, kHelp.arg(QString::fromLatin1(kDefaultBaseAddress),
                                                           DefaultDataDirectory(), DefaultConfigPath())};
        if (argument == "--version")
            return {CommandLineAction::ShowVersion,
                    QStringLiteral("lnldl %1\n").arg(QString::fromLatin1(lnldl::kVersion))};

        // Only the first "=" separates: "--data-dir=/a=b" gives the name "--data-dir" and the
        // value "/a=b".
        const QString name = argument.section('=', 0, 0);
        if (name != "--base-url" && name != "--data-dir") {
            if (argument.startsWith("--")) return {CommandLineAction::Error, "未知选项: " + argument + "\n"};
            continue;  // Qt's own options (-platform, -style, ...)
        }
        QString value;
        if (argument.contains('=')) {
            value = argument.section('=', 1);
        } else if (i + 1 < arguments.size()) {
            // Advancing `i` consumes the value, so the loop does not examine it as an option.
            value = arguments[++i];
        }
        // Catches an option at the end of the line, "--data-dir=" and a value of blanks alike.
        if (value.trimmed().isEmpty()) return {CommandLineAction::Error, name + " 需要一个值\n"};
        if (name == "--base-url")
            settings.baseAddress = WithTrailingSlash(value.trimmed().toStdString());
        else
            settings.dataDirectory = CleanDirectory(value.trimmed());
    }
    return {};
}

}  // namespace ui
