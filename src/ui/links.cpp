/*
 * Checks an address or a folder and hands it to the desktop as a URL. Both paths test first and
 * consult their replaceable opener second, so a test's recorder receives just the URLs that passed
 * the check.
 */
#include "ui/links.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace ui {
namespace {
std::function<bool(const QUrl&)>& Opener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
std::function<bool(const QUrl&)>& FolderOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
}  // namespace

bool IsOpenableLink(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool OpenLink(const QString& address) {
    if (!IsOpenableLink(address)) return false;
    // Parsed exactly as in the check, so what was tested is what is opened.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (Opener()) return Opener()(url);
    return QDesktopServices::openUrl(url);
}

QString NotOpenedNotice(const QString& address, const QString& purpose) {
    // Both arguments go in with one call, so a %1 or %2 inside the purpose or the address is not
    // replaced in turn.
    return QStringLiteral("浏览器没有打开，请在浏览器中打开以下地址%1：%2").arg(purpose, address);
}

bool OpenFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    // Made absolute because a relative path would not give a complete file URL.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath());
    if (FolderOpener()) return FolderOpener()(url);
    return QDesktopServices::openUrl(url);
}

void SetFolderOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    FolderOpener() = std::move(opener);
}

void SetLinkOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace ui
