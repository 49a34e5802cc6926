/*
 * Turns the unread count into a tray icon, its tool tip and a desktop notice, and leads clicks on
 * them back to the window through the callbacks in actions_. The badge's textChanged signal drives
 * the tray, while the online check calls CountRead with the old and new numbers to decide on a
 * notice. Without a system tray, tray_ stays null and the tray steps are skipped.
 */
#include "mainwindow/message_alerts.h"

#include <QApplication>

#include "core/number.h"
#include "mainwindow/tray_picture.h"
#include "mainwindow/unread_notice.h"
#include "ui/tool_tip.h"

namespace mainwindow {
namespace {

long BadgeCount(const QString& text) {
    return core::ToInteger(core::ReadNumber(text.toStdString()));
}

}  // namespace

MessageAlerts::MessageAlerts(QWidget* window, ui::SpokenLabel* badge, Actions actions)
    : QObject(window), window_(window), actions_(std::move(actions)), 菜单_托盘(new QMenu(window)) {
    菜单_托盘->setObjectName(QStringLiteral("菜单_托盘"));
    菜单_托盘->setAccessibleName(QStringLiteral("托盘菜单"));
    菜单_托盘->addAction(QStringLiteral("打开澜鹭代理系统"), this, [this] { actions_.bringForward(); });
    菜单_托盘->addAction(QStringLiteral("消息中心"), this, [this] { Activated(); });
    菜单_托盘->addSeparator();
    // The question is a child of the main window: it comes forward with it.
    菜单_托盘->addAction(QStringLiteral("退出"), this, [this] {
        actions_.bringForward();
        actions_.askToExit();
    });

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = new QSystemTrayIcon(this);
        tray_->setContextMenu(菜单_托盘);
        connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                actions_.bringForward();
        });
        // Set from the badge's present text before show(), as textChanged reports later changes
        // only.
        ShowCount(badge->text());
        tray_->show();
    }
    notifier_ = ui::MakeDesktopNotifier(this, window_->windowTitle(), tray_);
    connect(notifier_, &ui::DesktopNotifier::activated, this, &MessageAlerts::Activated);
    connect(badge, &ui::SpokenLabel::textChanged, this, &MessageAlerts::ShowCount);
}

void MessageAlerts::CountRead(long shown, long count, bool answered) {
    // Read before the flag is set, so the first good answer still counts as first. An unanswered
    // check or a negative count leaves the flag alone: after one failure, a count of 5 still goes
    // in as first.
    const bool first = !countRead_;
    if (answered && count >= 0) countRead_ = true;
    const auto body = UnreadNoticeBody({shown, count, first, AgentIsLooking()});
    if (body)
        notifier_->Show(QString::fromUtf8(kUnreadNoticeSummary), QString::fromStdString(*body),
                        QStringLiteral("消息中心"));
}

bool MessageAlerts::AgentIsLooking() const {
    if (!window_->isVisible() || window_->isMinimized()) return false;
    // A dialog whose parent chain reaches the main window counts as looking too; with no active
    // window in this program the loop ends at once.
    for (const QWidget* active = QApplication::activeWindow(); active; active = active->parentWidget())
        if (active == window_) return true;
    return false;
}

void MessageAlerts::Activated() {
    actions_.bringForward();
    actions_.openMessageCentre();
}

void MessageAlerts::ShowCount(const QString& badgeText) {
    if (!tray_) return;
    const long count = BadgeCount(badgeText);
    tray_->setIcon(TrayIcon(count));
    tray_->setToolTip(ui::PlainToolTip(
        count > 0 ? QStringLiteral("%1（%2 条未读消息）").arg(window_->windowTitle()).arg(count)
                  : window_->windowTitle()));
}

}  // namespace mainwindow
