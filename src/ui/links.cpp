#include "ui/links.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <utility>

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
#include <QDesktopServices>
#else
#include <QProcess>
#endif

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

// Tells the outcome once, while the caller's context lives (without a context: always).
class Report {
  public:
    Report(QObject* context, OpenOutcome outcome)
        : context_(context), bound_(context != nullptr), outcome_(std::move(outcome)) {}
    void operator()(bool opened) {
        if (!outcome_) return;
        const OpenOutcome outcome = std::exchange(outcome_, {});
        if (context_ || !bound_) outcome(opened);
    }

  private:
    QPointer<QObject> context_;
    bool bound_;
    OpenOutcome outcome_;
};

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
// The system's own call answers at once whether a program took the address.
void Hand(const QUrl& url, Report report) {
    report(QDesktopServices::openUrl(url));
}
#else
// xdg-open, as Qt itself starts it, but watched: it ends with 0 once the desktop's handler took the
// address, and with an error when there is none or it failed. One still running after
// kOpenerSettleMs runs the browser in its place. The process belongs to the application, so a
// window that goes meanwhile does not end it.
void Hand(const QUrl& url, Report report) {
    auto* process = new QProcess(QCoreApplication::instance());
    auto shared = std::make_shared<Report>(std::move(report));
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, shared](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         (*shared)(false);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, shared](int exitCode, QProcess::ExitStatus status) {
                         (*shared)(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QTimer::singleShot(kOpenerSettleMs, process, [shared] { (*shared)(true); });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(QStringLiteral("xdg-open"),
                   {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
}
#endif

void HandOn(const QUrl& url, const std::function<bool(const QUrl&)>& recorder, QObject* context,
            OpenOutcome outcome) {
    Report report(context, std::move(outcome));
    if (recorder)
        report(recorder(url));
    else
        Hand(url, std::move(report));
}
}  // namespace

bool IsOpenableLink(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool OpenLink(const QString& address, QObject* context, OpenOutcome outcome) {
    if (!IsOpenableLink(address)) return false;
    HandOn(QUrl(address.trimmed(), QUrl::StrictMode), Opener(), context, std::move(outcome));
    return true;
}

QString NotOpenedNotice(const QString& address, const QString& purpose) {
    // Both arguments go in with one call, so a %1 or %2 inside the purpose or the address is not
    // replaced in turn.
    return QStringLiteral("浏览器没有打开，请在浏览器中打开以下地址%1：%2").arg(purpose, address);
}

bool OpenFolder(const QString& folder, QObject* context, OpenOutcome outcome) {
    if (!QFileInfo(folder).isDir()) return false;
    HandOn(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()), FolderOpener(), context,
           std::move(outcome));
    return true;
}

void SetFolderOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    FolderOpener() = std::move(opener);
}

void SetLinkOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace ui
