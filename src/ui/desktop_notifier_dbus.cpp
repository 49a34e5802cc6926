// Linux: the desktop's notification service, org.freedesktop.Notifications on the session bus.
// Every call is asynchronous: a desktop without the service, or a slow one, never holds a window.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

#include "ui/desktop_notifier.h"

namespace ui {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

class DbusNotifier : public DesktopNotifier {
    Q_OBJECT
  public:
    DbusNotifier(QObject* parent, QString programName)
        : DesktopNotifier(parent), programName_(std::move(programName)) {}

    void Show(const QString& summary, const QString& body, const QString& action) override {
        // The bus is reached with the first notice, not at start-up.
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            WarnOnce(bus.lastError().message());
            return;
        }
        Listen(bus);
        // The desktop entry names the program's icon and lets the desktop group its notices.
        const QString entry = QGuiApplication::desktopFileName();
        QVariantMap hints{{QStringLiteral("category"), QStringLiteral("im.received")}};
        if (!entry.isEmpty()) hints.insert(QStringLiteral("desktop-entry"), entry);
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
        call << programName_ << shownId_ << entry << summary << body << QStringList{kDefaultAction, action}
             << hints << -1;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            const QDBusPendingReply<uint> reply = *done;
            if (reply.isError()) {
                WarnOnce(reply.error().message());
                return;
            }
            shownId_ = reply.value();
        });
    }

  private slots:
    void ActionInvoked(uint id, const QString& key) {
        if (id != 0 && id == shownId_ && key == kDefaultAction) emit activated();
    }
    void NotificationClosed(uint id, uint /*reason*/) {
        if (id == shownId_) shownId_ = 0;  // the next notice is a new one
    }

  private:
    void Listen(QDBusConnection& bus) {
        if (listening_) return;
        listening_ = true;
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(ActionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(NotificationClosed(uint, uint)));
    }
    // A desktop without the service stays so for the run: said once, not with every new count.
    void WarnOnce(const QString& why) {
        if (warned_) return;
        warned_ = true;
        qWarning("desktop notices: the notification service is not there (%s)", qPrintable(why));
    }

    QString programName_;
    uint shownId_ = 0;  // the notice on the desktop now, 0 when none
    bool listening_ = false;
    bool warned_ = false;
};

}  // namespace

DesktopNotifier* MakeDesktopNotifier(QObject* parent, const QString& programName, QSystemTrayIcon*) {
    return new DbusNotifier(parent, programName);
}

}  // namespace ui

#include "desktop_notifier_dbus.moc"
