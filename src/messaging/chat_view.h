#pragma once
// The read-only rich-text view of MessageViewWindow (`聊天显示框`): renders the service's HTML,
// fetches web pictures off the user-interface thread and shows them when they arrive, shows
// emoticons from the local folder, and opens links only through the link gate.
#include <QHash>
#include <QSet>
#include <QTextBrowser>

#include "messaging/animated_pictures.h"
#include "messaging/chat_folders.h"
#include "ui/icon_menu.h"

namespace messaging {

class ChatView : public QTextBrowser {
    Q_OBJECT
  public:
    // `baseAddress`: the service, whose pages a picture address must not call.
    ChatView(QWidget* parent, const QString& objectName, QRect geometry, ChatFolders folders,
             std::string baseAddress);

    // The whole page at once (the chat page with one message in its body). The animations of the
    // page before stop, and its web pictures that failed are fetched again when asked for.
    void ShowPage(const QString& html);
    // Web pictures asked for and not there yet.
    int PendingPictures() const { return static_cast<int>(pending_.size()); }
    int AnimationsPlaying() const { return pictures_->Playing(); }
    ui::IconMenu* menu() const { return menu_; }

    // Pictures only: see the class comment for where each kind comes from.
    QVariant loadResource(int type, const QUrl& name) override;

  signals:
    // A web picture arrived (or failed and shows the broken-picture mark).
    void pictureArrived(const QUrl& address, bool shown);
    // A web link was clicked and no browser opened it (addresses the gate refuses are not told).
    void linkNotOpened(const QString& address);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void Fetch(const QUrl& address);

    ChatFolders folders_;
    std::string baseAddress_;
    QHash<QString, QByteArray> fetched_;  // web pictures by address, as they arrived (empty: failed)
    QSet<QString> pending_;
    AnimatedPictures* pictures_;
    ui::IconMenu* menu_;
};

}  // namespace messaging
