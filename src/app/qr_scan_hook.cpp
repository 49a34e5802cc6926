#include "app/qr_scan_hook.h"

#include <QCoreApplication>
#include <QEvent>

#include "qrcode/encoder.h"

namespace app {
namespace {

void PaintPendingUpdates() {
    if (!QCoreApplication::instance()) return;
    // Only the repaint requests the widgets posted; timers, input and other posted events wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace

void InstallQrScanHook() {
    qrcode::SetScanHook(PaintPendingUpdates);
}

}  // namespace app
