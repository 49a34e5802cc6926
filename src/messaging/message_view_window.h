#pragma once
// MessageViewWindow: one message at a time on the chat page, with reply and "下一条". Created once,
// then only hidden and shown again.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "core/session.h"
#include "messaging/chat_folders.h"
#include "messaging/chat_view.h"
#include "ui/skinned_window.h"
#include "ui/spoken_label.h"

namespace messaging {

class MessageViewWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // `badge`: MainWindow's unread count (标签_消息数量), counted down for every newest-unread
    // message taken. `reply` opens the composer addressed to the sender of the message shown.
    MessageViewWindow(QWidget* parent, core::Session& session, ChatFolders folders, ui::SpokenLabel* badge,
                      std::function<void()> reply);

    // Fetches and shows one message; empty texts: the newest unread one (the badge drops first).
    void ShowMessage(const QString& time, const QString& id);
    void Reply();

    ChatView* view() const { return 聊天显示框; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CountBadgeDown();

    core::Session& session_;
    QPointer<ui::SpokenLabel> badge_;
    std::function<void()> reply_;

    QLabel* 标签_消息标题;
    ChatView* 聊天显示框;
    QPushButton* 按钮EX_下一条_确定;
    QPushButton* 按钮EX_回复_确定;
    QPushButton* 按钮_消息提醒关闭;
};

}  // namespace messaging
