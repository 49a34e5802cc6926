#pragma once
// The program as the desktop sees it: its desktop entry, its icon, and Qt's own texts in Chinese.
#include <QString>
#include <QStringList>

class QGuiApplication;

namespace app {

// The desktop entry's name without ".desktop", also the icon's name in the icon theme.
inline const QString kDesktopId = QStringLiteral("cn.lanlu.lnldl");

// Ties the windows to the desktop entry (the Wayland app id, the task bar's grouping) and gives
// every window the program's icon.
void SetDesktopIdentity(QGuiApplication& application);

// Where Qt's Chinese translation is looked for, in this order: Qt's translations folder, then
// translations/ beside the program.
QStringList QtTranslationFolders();

// Loads Qt's Chinese translation from the first of the folders that holds it, so standard dialogs,
// their buttons and the context menus of text boxes speak Chinese like the rest of the program,
// whatever the session's locale. False when no folder holds it; the texts stay English then.
bool InstallQtTranslations(QGuiApplication& application, const QStringList& folders = QtTranslationFolders());

}  // namespace app
