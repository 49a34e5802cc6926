/*
 * Shows a single message and steps through the unread ones. ShowMessage clears the page, chooses
 * the request by whether an identifier was given, waits for the reply and, if it holds a message,
 * shows it and leaves its sender in the shared session for the composer to use. The badge label is
 * both display and counter: its text is read back, lowered by one and decides whether the next
 * button is offered.
 */
#include "messaging/message_view_window.h"

#include <QCloseEvent>
#include <QShortcut>

#include "core/number.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/replies.h"
#include "messaging/chat_page.h"
#include "messaging/chat_pictures.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/links.h"
#include "ui/message_box_window.h"
#include "ui/named.h"

namespace messaging {

MessageViewWindow::MessageViewWindow(QWidget* parent, core::Session& session, ChatFolders folders,
                                     ui::SpokenLabel* badge, std::function<void()> reply)
    : SkinnedWindow(parent, QStringLiteral("查看消息"), QSize(457, 302)),
      session_(session),
      badge_(badge),
      reply_(std::move(reply)),
      UI_NAMED(标签_消息标题, ui::MakeLabel, QStringLiteral("消息内容"), QRect(16, 8, 200, 28)),
      UI_NAMED(聊天显示框, ui::Make<ChatView>, QRect(16, 44, 424, 184), std::move(folders),
               session.baseAddress),
      UI_NAMED(按钮EX_下一条_确定, ui::MakeButton, QStringLiteral("下一条"), QRect(232, 252, 96, 30)),
      UI_NAMED(按钮EX_回复_确定, ui::MakeButton, QStringLiteral("回复"), QRect(344, 252, 96, 30)),
      按钮_消息提醒关闭(AddTitleButton("按钮_消息提醒关闭", ui::TitleButton::Close, QRect(417, 6, 32, 32))) {
    按钮EX_回复_确定->setToolTip(QStringLiteral("回复 (Alt+F)"));
    按钮EX_下一条_确定->hide();
    聊天显示框->ShowPage(QString::fromStdString(ChatPageTemplate()));

    connect(按钮EX_回复_确定, &QPushButton::clicked, this, &MessageViewWindow::Reply);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this), &QShortcut::activated, this,
            &MessageViewWindow::Reply);
    // Two empty texts select the unread branch of ShowMessage, so each click takes one more off
    // the badge.
    connect(按钮EX_下一条_确定, &QPushButton::clicked, this, [this] { ShowMessage({}, {}); });
    connect(按钮_消息提醒关闭, &QPushButton::clicked, this, &QWidget::hide);
    connect(聊天显示框, &ChatView::linkNotOpened, this, [this](const QString& address) {
        ui::ShowNotOpened(session_, this, address, QStringLiteral("查看"));
    });
    connect(聊天显示框, &ChatView::pictureAddressAsked, this, [this](const QString& address) {
        ui::MessageBoxWindow::Show(session_, this, ui::kNoticeTitle, PictureNotFetchedNotice(address));
    });
}

// A badge of "3" becomes "2" and the next button shows; a badge of "1" reaches 0, so the text is
// cleared and the button goes.
void MessageViewWindow::CountBadgeDown() {
    if (!badge_) return;
    const long left = core::ToInteger(core::ReadNumber(badge_->text().toStdString())) - 1;
    // Nothing left (or a count that was never positive): the badge goes blank.
    if (left <= 0) {
        badge_->clear();
        按钮EX_下一条_确定->hide();
    } else {
        badge_->setText(QString::number(left));
        按钮EX_下一条_确定->show();
    }
}

void MessageViewWindow::ShowMessage(const QString& time, const QString& id) {
    // The bare template replaces the old message first, so that one is not left on the page during
    // the wait or after a reply without a message.
    聊天显示框->ShowPage(QString::fromStdString(ChatPageTemplate()));
    core::protocol::Call call;
    if (!id.isEmpty()) {
        call = core::protocol::MessageContent(session_.baseAddress, time.toStdString(), id.toStdString());
        // A message picked by its identifier is not part of the unread run, so no next one is
        // offered and the badge stays as it is.
        按钮EX_下一条_确定->hide();
    } else {
        // The count drops before the fetch, whatever the fetch returns.
        CountBadgeDown();
        call = core::protocol::NextUnreadMessage(session_.baseAddress);
    }
    QPointer<MessageViewWindow> alive(this);
    const core::http::Response reply = ui::SendBlocking(call);
    // The window may be destroyed during the wait; past that point no member may be touched, so
    // this check comes before the page and the session are used.
    if (!alive) return;
    const auto shown = ReadShownMessage(core::protocol::ReadBars(reply.body));
    if (!shown) return;
    聊天显示框->ShowPage(QString::fromStdString(ChatPageWith(shown->markup)));
    session_.replyName = shown->replyName;
    session_.replyId = shown->replyId;
    activateWindow();
    聊天显示框->setFocus();
}

void MessageViewWindow::Reply() {
    if (reply_) reply_();
}

void MessageViewWindow::closeEvent(QCloseEvent* event) {
    // Kept for the next message.
    hide();
    // Ignoring the event stops Qt from closing the window after it has been hidden here.
    event->ignore();
}

}  // namespace messaging
