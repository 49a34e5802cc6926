#pragma once
// The one gate through which addresses reach the default browser: only http and https addresses
// with a host pass, so a text from the service can never start another program or open a file.
#include <QString>
#include <QUrl>
#include <functional>

namespace ui {

bool IsOpenableLink(const QString& address);

// Opens the address in the default browser; false (nothing opened) for any other address.
bool OpenLink(const QString& address);

// Tests: replace the browser with a recorder (an empty function restores the browser).
void SetLinkOpenerForTesting(std::function<bool(const QUrl&)> opener);

}  // namespace ui
