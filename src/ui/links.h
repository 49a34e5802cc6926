#pragma once
// The one gate through which addresses reach the desktop: only http and https addresses with a host
// pass to the browser, so a text from the service can never start another program or open a file;
// and the program's own folders go to the file manager.
#include <QString>
#include <QUrl>
#include <functional>

namespace ui {

bool IsOpenableLink(const QString& address);

// Opens the address in the default browser; false (nothing opened) for any other address.
bool OpenLink(const QString& address);

// What the agent is told when no browser opened `address`: the address itself, to open by hand,
// and what he will do there (`purpose`, e.g. "完成支付").
QString NotOpenedNotice(const QString& address, const QString& purpose);

// Opens an existing folder of this machine in the desktop's file manager (the saved QR picture's);
// false when it is no folder or nothing opened it.
bool OpenFolder(const QString& folder);

// Tests: replace the browser with a recorder (an empty function restores the browser).
void SetLinkOpenerForTesting(std::function<bool(const QUrl&)> opener);
// Tests: replace the file manager with a recorder (an empty function restores it).
void SetFolderOpenerForTesting(std::function<bool(const QUrl&)> opener);

}  // namespace ui
