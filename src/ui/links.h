#pragma once
// The one gate through which addresses reach the desktop: only http and https addresses with a host
// pass to the browser, so a text from the service can never start another program or open a file;
// and the program's own folders go to the file manager. A start is not taken for an opening: the
// opener's own answer (its exit status, or the system's reply) says whether something opened it.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace ui {

bool IsOpenableLink(const QString& address);

// What became of an address handed on: true once something took it, false when nothing opened it
// (no browser or file manager, or one that failed). Called once, on the user-interface thread,
// while the context object of the call lives (a null context: in any case); at once or a little
// later.
using OpenOutcome = std::function<void(bool opened)>;

// Hands the address to the default browser; false at once (nothing started, `outcome` not called)
// for any other address.
bool OpenLink(const QString& address, QObject* context, OpenOutcome outcome);

// What the agent is told when no browser opened `address`: the address itself, to open by hand,
// and what he will do there (`purpose`, e.g. "完成支付").
QString NotOpenedNotice(const QString& address, const QString& purpose);

// Hands an existing folder of this machine to the desktop's file manager (the saved QR picture's);
// false at once when it is no folder.
bool OpenFolder(const QString& folder, QObject* context, OpenOutcome outcome);

// How long an opener that has not ended yet is waited for: one still running then (a browser
// that it started in its place) has taken the address.
inline constexpr int kOpenerSettleMs = 3000;

// Tests: replace the browser with a recorder (an empty function restores the browser); what it
// returns is the outcome.
void SetLinkOpenerForTesting(std::function<bool(const QUrl&)> opener);
// Tests: replace the file manager with a recorder (an empty function restores it).
void SetFolderOpenerForTesting(std::function<bool(const QUrl&)> opener);

}  // namespace ui
