/*
 * Decides which messaging window a request leads to and passes the recipient between them. The
 * windows are held by QPointer, so one that was destroyed reads as null and can be created again.
 * The message view and the composer are linked through the session: the view stores the sender
 * there, and Reply hands that name and identifier to OpenComposer.
 */
#include "messaging/messenger.h"

#include "core/number.h"
#include "messaging/chat_page.h"
#include "messaging/chat_pictures.h"
#include "ui/show_or_create.h"
#include "ui/text.h"

namespace messaging {

Messenger::Messenger(QWidget* mainWindow, core::Session& session, ChatFolders folders, ui::SpokenLabel* badge,
                     std::string adminRecipientId)
    : QObject(mainWindow),
      mainWindow_(mainWindow),
      session_(session),
      folders_(std::move(folders)),
      badge_(badge),
      adminRecipientId_(std::move(adminRecipientId)) {
    // The emoticons come with the program; the data folder gets the ones it lacks.
    InstallEmoticons(folders_);
}

void Messenger::OpenMessageCentre() {
    const bool unread = badge_ && core::ToInteger(core::ReadNumber(badge_->text().toStdString())) != 0;
    if (unread)
        ShowInView(mainWindow_, {}, {});
    else
        OpenList();
}

void Messenger::ContactService() {
    OpenComposer(ui::FromUtf8(kAdministratorName), adminRecipientId_);
}

MessageListWindow* Messenger::OpenList() {
    return ui::ShowOrCreate(list_, [this] {
        return new MessageListWindow(mainWindow_, session_, [this](const QString& time, const QString& id) {
            // The list becomes the owner of a view created here, so destroying the list destroys
            // that view too and view_ turns null.
            ShowInView(list_, time, id);
        });
    });
}

MessageViewWindow* Messenger::ShowInView(QWidget* owner, const QString& time, const QString& id) {
    MessageViewWindow* view = ui::ShowOrCreate(view_, [this, owner] {
        // The owner counts only at creation; an existing view keeps the parent it has.
        return new MessageViewWindow(owner ? owner : mainWindow_, session_, folders_, badge_,
                                     [this] { Reply(); });
    });
    view->ShowMessage(time, id);
    // Read again from view_ because the view can be destroyed while ShowMessage waits; the caller
    // then gets null, not a dangling pointer.
    return view_;
}

SendMessageWindow* Messenger::OpenComposer(const QString& name, const std::string& recipientId) {
    SendMessageWindow* composer = ui::ShowOrCreate(
        composer_, [this] { return new SendMessageWindow(mainWindow_, session_, folders_); });
    composer->SetRecipient(name);
    session_.recipientId = recipientId;
    return composer;
}

SendMessageWindow* Messenger::Reply() {
    return OpenComposer(QString::fromStdString(session_.replyName), session_.replyId);
}

}  // namespace messaging
