#include "app/desktop_integration.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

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

bool InstallQtTranslations(QGuiApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace app
