#pragma once
// Opens the messaging windows and keeps the ones that are reused: the toolbar's message centre and
// customer-service items, a list row, the reply of the message view.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <string>

#include "core/session.h"
#include "messaging/chat_folders.h"
#include "messaging/message_list_window.h"
#include "messaging/message_view_window.h"
#include "messaging/send_message_window.h"
#include "ui/spoken_label.h"

namespace messaging {

class Messenger : public QObject {
    Q_OBJECT
  public:
    // `mainWindow` owns the windows; `badge` is its unread count; `adminRecipientId` the configured
    // identifier of the administrator. Installs the emoticons the data folder lacks.
    Messenger(QWidget* mainWindow, core::Session& session, ChatFolders folders, ui::SpokenLabel* badge,
              std::string adminRecipientId);

    // Toolbar 5: the newest unread message when the badge counts any, otherwise the list.
    void OpenMessageCentre();
    // Toolbar 9: the composer addressed to the administrator.
    void ContactService();

    MessageListWindow* OpenList();
    // Shows one message (empty texts: the newest unread) in the view, created as a child of
    // `owner` when it does not exist.
    MessageViewWindow* ShowInView(QWidget* owner, const QString& time, const QString& id);
    // The composer, visible, addressed to `name` with `recipientId`.
    SendMessageWindow* OpenComposer(const QString& name, const std::string& recipientId);
    // The reply to the message last shown.
    SendMessageWindow* Reply();

    MessageListWindow* list() const { return list_; }
    MessageViewWindow* view() const { return view_; }
    SendMessageWindow* composer() const { return composer_; }

  private:
    QWidget* mainWindow_;
    core::Session& session_;
    ChatFolders folders_;
    QPointer<ui::SpokenLabel> badge_;
    std::string adminRecipientId_;
    QPointer<MessageListWindow> list_;
    QPointer<MessageViewWindow> view_;
    QPointer<SendMessageWindow> composer_;
};

}  // namespace messaging
