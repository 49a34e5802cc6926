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
    main.SetToolbarAction(mainwindow::kMessagesItem, [messenger] { messenger->OpenMessageCentre(); });
    main.SetToolbarAction(mainwindow::kServiceItem, [messenger] { messenger->ContactService(); });
}

}  // namespace app
