#pragma once
// The read-only rich-text view of MessageViewWindow (`聊天显示框`): renders the service's HTML,
// fetches the pictures of the service's own picture folders off the user-interface thread (one
// at a time, within the page's PictureBudget) and shows them when they arrive, shows emoticons
// from the local folder, puts a placeholder the agent can click in place of any other picture,
// and opens links only through the link gate.
#include <QHash>
#include <QList>
#include <QPushButton>
#include <QQueue>
#include <QSet>
#include <QTextBrowser>

#include "messaging/animated_pictures.h"
#include "messaging/chat_folders.h"
#include "ui/icon_menu.h"

namespace messaging {

class ChatView : public QTextBrowser {
    Q_OBJECT
  public:
    // `baseAddress`: the service, whose picture folders are the only ones fetched.
    ChatView(QWidget* parent, const QString& objectName, QRect geometry, ChatFolders folders,
             std::string baseAddress);

    // The whole page at once (the chat page with one message in its body). The pictures of the
    // page before go with it: animations stop, pictures on their way are dropped, and pictures
    // are fetched again when asked for.
    void ShowPage(const QString& html);
    // Pictures asked for and not there yet (on their way or waiting their turn).
    int PendingPictures() const { return static_cast<int>(pending_.size()); }
    int AnimationsPlaying() const { return pictures_->Playing(); }
    const AnimatedPictures& pictures() const { return *pictures_; }
    // The placeholders of the pictures not fetched, in the order of the page.
    const QList<QPushButton*>& placeholders() const { return placeholders_; }
    ui::IconMenu* menu() const { return menu_; }

    // Pictures only: see the class comment for where each kind comes from.
    QVariant loadResource(int type, const QUrl& name) override;

    // The placeholders' name for assistive technology, and the text of each.
    static QString PlaceholderName();
    // The room a picture not fetched takes on the page; its placeholder lies on it.
    static QSize PlaceholderSize() { return {84, 22}; }

  signals:
    // A picture of the service arrived (or failed and shows the broken-picture mark).
    void pictureArrived(const QUrl& address, bool shown);
    // A web link was clicked and no browser opened it (addresses the gate refuses are not told).
    void linkNotOpened(const QString& address);
    // The placeholder of a picture not fetched was clicked: the agent asks where it points.
    void pictureAddressAsked(const QString& address);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void Fetch(const QUrl& address);
    void FetchNext();
    void Arrived(const QUrl& address, const QByteArray& bytes);
    void PlacePlaceholders();
    void PlaceSoon();

    ChatFolders folders_;
    std::string baseAddress_;
    QHash<QString, QByteArray> fetched_;  // pictures of this page by address, as they arrived (empty: failed)
    QSet<QString> pending_;
    QQueue<QUrl> waiting_;  // fetched one at a time: one picture's bytes on the way at most
    bool fetching_ = false;
    int page_ = 0;  // replies for an earlier page are dropped
    AnimatedPictures* pictures_;
    QList<QPushButton*> placeholders_;
    bool placing_ = false;
    ui::IconMenu* menu_;
};

}  // namespace messaging
