#pragma once
// A notice on the desktop, outside the program's windows, that the agent can click: the desktop's
// notification service on Linux (org.freedesktop.Notifications over D-Bus), the tray icon's
// balloon on Windows. Where the desktop has neither, Show does nothing and says so once.
#include <QObject>
#include <QString>

class QSystemTrayIcon;

namespace ui {

class DesktopNotifier : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Shows `summary` and `body`, in place of this notifier's earlier notice while that one is
    // still shown, so the desktop keeps one notice of the program at a time. `action` says what a
    // click does, for desktops that show it as a button. Never waits for the desktop.
    virtual void Show(const QString& summary, const QString& body, const QString& action) = 0;

  signals:
    // The agent clicked the notice (its default action).
    void activated();
};

// The system's notifier, owned by `parent`, whose notices come from `programName`. `tray` is the
// program's tray icon where the desktop has one (null otherwise): Windows shows its balloons there.
DesktopNotifier* MakeDesktopNotifier(QObject* parent, const QString& programName, QSystemTrayIcon* tray);

}  // namespace ui
