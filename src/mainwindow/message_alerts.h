#pragma once
// What tells the agent of new messages while the main window is away: a desktop notice when the
// unread count rises, and a tray icon, where the desktop has a tray, that shows the badge's count
// and opens the window, the message centre or the exit question. Minimising still keeps the task
// bar's entry: the window never hides in the tray.
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>

#include "ui/desktop_notifier.h"
#include "ui/spoken_label.h"

namespace mainwindow {

class MessageAlerts : public QObject {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> bringForward;       // show, restore and activate the main window
        std::function<void()> openMessageCentre;  // what the toolbar's 消息中心 does
        std::function<void()> askToExit;          // the main window's exit question
    };

    // Alerts for `window` (which owns them), following `badge`.
    MessageAlerts(QWidget* window, ui::SpokenLabel* badge, Actions actions);

    // After each online check: the count the badge showed before it, the count it read, and
    // whether the service answered (a failed request reads as 0 and is no count).
    void CountRead(long shown, long count, bool answered);

    // The tray's menu, also where the desktop has no tray (then nothing shows it).
    QMenu* trayMenu() const { return 菜单_托盘; }
    // Null where the desktop has no tray.
    QSystemTrayIcon* tray() const { return tray_; }
    ui::DesktopNotifier* notifier() const { return notifier_; }

  private:
    // The agent sees the window: shown, not minimised, it or a window it owns active.
    bool AgentIsLooking() const;
    void Activated();
    void ShowCount(const QString& badgeText);

    QWidget* window_;
    Actions actions_;
    QMenu* 菜单_托盘;
    QSystemTrayIcon* tray_ = nullptr;
    ui::DesktopNotifier* notifier_;
    bool countRead_ = false;  // a count has come since the login
};

}  // namespace mainwindow
