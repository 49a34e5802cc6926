#include "app/desktop_integration.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "ui/png_reader.h"

namespace app {

void SetDesktopIdentity(QGuiApplication& application) {
    QGuiApplication::setDesktopFileName(kDesktopId);
    // Only the sizes a title bar or task bar draws: every size here is decoded and sent to the
    // window manager with every window (22 M instructions at start-up for sizes up to 256); the
    // desktop takes larger ones from the icon theme, through the desktop entry.
    // The icons are PNGs: read through our reader, or Qt loads every image plugin to find one.
    ui::InstallPngReader();
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/lnldl/icons/lnldl_%1.png").arg(size), QSize(size, size));
    application.setWindowIcon(icon);
}

QStringList QtTranslationFolders() {
    // Qt's own folder on Linux; beside the program where a Windows deployment put it.
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

bool InstallQtTranslations(QGuiApplication& application, const QStringList& folders) {
    auto translator = std::make_unique<QTranslator>(&application);
    for (const QString& folder : folders) {
        if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) continue;
        return QCoreApplication::installTranslator(translator.release());
    }
    return false;
}

}  // namespace app
