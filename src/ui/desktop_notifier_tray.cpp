// Windows: the notice is the tray icon's balloon (a toast on Windows 10 and later); a click on it
// is the activation.
#include <QPointer>
#include <QSystemTrayIcon>

#include "ui/desktop_notifier.h"

namespace ui {
namespace {

class TrayNotifier : public DesktopNotifier {
  public:
    TrayNotifier(QObject* parent, QSystemTrayIcon* tray) : DesktopNotifier(parent), tray_(tray) {
        if (tray_) connect(tray_, &QSystemTrayIcon::messageClicked, this, &DesktopNotifier::activated);
    }

    void Show(const QString& summary, const QString& body, const QString&) override {
        if (tray_ && tray_->isVisible() && QSystemTrayIcon::supportsMessages()) {
            tray_->showMessage(summary, body, tray_->icon());
            return;
        }
        if (!warned_) qWarning("desktop notices: no tray icon to show them on");
        warned_ = true;
    }

  private:
    QPointer<QSystemTrayIcon> tray_;
    bool warned_ = false;
};

}  // namespace

DesktopNotifier* MakeDesktopNotifier(QObject* parent, const QString&, QSystemTrayIcon* tray) {
    return new TrayNotifier(parent, tray);
}

}  // namespace ui
