#include "ui/links.h"

#include <QDesktopServices>

namespace ui {
namespace {
std::function<bool(const QUrl&)>& Opener() {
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
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (Opener()) return Opener()(url);
    return QDesktopServices::openUrl(url);
}

void SetLinkOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace ui
