#include "app/wire_messaging.h"
#include "app/wiring.h"
#include "mainwindow/main_window.h"
#include "messaging/messenger.h"

namespace app {

// The message centre (the newest unread message while the badge counts any, otherwise the list)
// and the chat with customer service. The messenger lives with the main window and keeps the
// reused windows; it installs the emoticons the data folder lacks.
void WireMessaging(mainwindow::MainWindow& main) {
    auto* messenger = new messaging::Messenger(
        &main, main.session(), messaging::ChatFolders{main.settings().dataDirectory.toStdString()},
        main.Badge(), main.settings().adminRecipientId);
    main.toolbarEntries().Add({.item = kMessagesItem,
                               .text = QStringLiteral("消息中心"),
                               .icon = QStringLiteral(":/lnldl/mainwindow/toolbar_messages.png"),
                               .action = [messenger] { messenger->OpenMessageCentre(); }});
    main.toolbarEntries().Add({.item = kServiceItem,
                               .text = QStringLiteral("联系客服"),
                               .icon = QStringLiteral(":/lnldl/mainwindow/toolbar_service.png"),
                               .action = [messenger] { messenger->ContactService(); }});
}

}  // namespace app
