#pragma once
// The program as the desktop sees it: its desktop entry, its icon, and Qt's own texts in Chinese.
#include <QString>

class QGuiApplication;

namespace app {

// The desktop entry's name without ".desktop", also the icon's name in the icon theme.
inline const QString kDesktopId = QStringLiteral("cn.lanlu.lnldl");

// Ties the windows to the desktop entry (the Wayland app id, the task bar's grouping) and gives
// every window the program's icon.
void SetDesktopIdentity(QGuiApplication& application);

// Loads Qt's Chinese translation from Qt's translations folder, so standard dialogs, their
// buttons and the context menus of text boxes speak Chinese like the rest of the program, whatever
// the session's locale. False when the catalogue is not installed; the texts stay English then.
bool InstallQtTranslations(QGuiApplication& application);

}  // namespace app
