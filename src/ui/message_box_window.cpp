#include "ui/message_box_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QKeyEvent>
#include <utility>

#include "core/protocol/endpoints.h"
#include "ui/clipboard.h"
#include "ui/controls.h"
#include "ui/links.h"
#include "ui/named.h"
#include "ui/program_end.h"
#include "ui/window_announcer.h"

namespace ui {
namespace {

const QString kExitTitle = QStringLiteral("退出提示");
const QString kNewVersionTitle = QStringLiteral("新的版本");

}  // namespace

QPointer<MessageBoxWindow> MessageBoxWindow::instance_;

MessageBoxWindow::MessageBoxWindow(const core::Session& session, QWidget* owner)
    : SkinnedWindow(owner, kNoticeTitle, QSize(500, 308)),
      session_(session),
      UI_NAMED(标签EX_标题, MakeLabel, QString(), QRect(64, 106, 112, 28)),
      UI_NAMED(标签EX_内容, MakeLabel, QString(), QRect(64, 135, 368, 100)),
      UI_NAMED(按钮EX_信息框_确定, MakeButton, QStringLiteral("确定"), QRect(328, 242, 88, 28)),
      UI_NAMED(按钮EX_取消, MakeButton, QStringLiteral("取消"), QRect(226, 242, 88, 28)),
      UI_NAMED(按钮EX_复制, MakeButton, QStringLiteral("复制"), QRect(124, 242, 88, 28)) {
    setObjectName("信息框窗口EX");
    // A reader announces an alert at once, with what it says.
    setProperty(kAccessibleRole, static_cast<int>(QAccessible::AlertMessage));
    QFont titleFont = 标签EX_标题->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    标签EX_标题->setFont(titleFont);
    标签EX_内容->setWordWrap(true);
    标签EX_内容->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    按钮EX_取消->hide();
    按钮EX_复制->hide();
    按钮EX_复制->setAccessibleName(QStringLiteral("复制"));
    // The box opens on OK; Tab reaches 取消 and 复制 as well, with the skin's frame where the
    // focus is. Enter is handled by the window itself (see keyPressEvent).
    for (QPushButton* button : {按钮EX_信息框_确定, 按钮EX_取消, 按钮EX_复制})
        button->setFocusPolicy(Qt::TabFocus);
    connect(按钮EX_信息框_确定, &QPushButton::clicked, this, &MessageBoxWindow::Ok);
    connect(按钮EX_取消, &QPushButton::clicked, this, &MessageBoxWindow::Cancel);
    connect(按钮EX_复制, &QPushButton::clicked, this, &MessageBoxWindow::Copy);
}

MessageBoxWindow* MessageBoxWindow::Show(const core::Session& session, QWidget* owner, const QString& title,
                                         const QString& content, Kind kind, OkAction okAction) {
    if (!instance_) instance_ = new MessageBoxWindow(session, owner);
    MessageBoxWindow* box = instance_;
    const bool wasShowing = box->isVisible();
    box->SetMessage(title, content, std::move(okAction));
    if (kind == Kind::Confirmation) box->按钮EX_取消->show();
    box->show();
    box->raise();
    box->activateWindow();
    box->按钮EX_信息框_确定->setFocus(Qt::OtherFocusReason);
    // Shown again with a new message, the box is not new to a reader: it is told to read it.
    AnnounceAlert(box, wasShowing);
    return box;
}

MessageBoxWindow* MessageBoxWindow::ShowCopyable(const core::Session& session, QWidget* owner,
                                                 const QString& title, const QString& content,
                                                 const QString& copyText) {
    MessageBoxWindow* box = Show(session, owner, title, content);
    box->SetCopyText(copyText);
    return box;
}

void ShowNotOpened(const core::Session& session, QWidget* owner, const QString& address,
                   const QString& purpose) {
    MessageBoxWindow::ShowCopyable(session, owner, kNoticeTitle, NotOpenedNotice(address, purpose), address);
}

MessageBoxWindow* MessageBoxWindow::ShowFarewell(const core::Session& session, const QString& title,
                                                 const QString& content) {
    if (instance_) instance_->Dismiss();
    MessageBoxWindow* box = Show(session, nullptr, title, content);
    box->endsProgram_ = true;
    box->MakeTopmost();
    box->activateWindow();
    return box;
}

MessageBoxWindow* MessageBoxWindow::Instance() {
    return instance_;
}

void MessageBoxWindow::SetMessage(const QString& title, const QString& content, OkAction okAction) {
    标签EX_标题->setText(title);
    标签EX_内容->setText(content);
    // Screen readers announce the box by what it says.
    setWindowTitle(title);
    setAccessibleName(title);
    setAccessibleDescription(content);
    okAction_ = std::move(okAction);
    endsProgram_ = false;
    SetCopyText({});  // a copy button belongs to the message it came with
}

void MessageBoxWindow::SetCopyText(const QString& text) {
    copyText_ = text;
    按钮EX_复制->setText(QStringLiteral("复制"));
    按钮EX_复制->setVisible(!text.isEmpty());
}

// The caption says whether the clipboard took the text.
void MessageBoxWindow::Copy() {
    按钮EX_复制->setText(CopyText(copyText_) ? QStringLiteral("已复制") : QStringLiteral("复制失败"));
}

void MessageBoxWindow::MakeTopmost() {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();  // changing the flags hides the window
    raise();
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        // Enter presses 取消 or 复制 where the focus is on one of them, and OK anywhere else.
        if (QWidget* focus = focusWidget(); focus == 按钮EX_取消 || focus == 按钮EX_复制)
            static_cast<QPushButton*>(focus)->click();
        else
            Ok();
        return;
    }
    SkinnedWindow::keyPressEvent(event);
}

void MessageBoxWindow::Ok() {
    if (!按钮EX_信息框_确定->isEnabled()) return;  // Enter while the download page is on its way
    const QString title = 标签EX_标题->text();
    if (title == kExitTitle || endsProgram_) {
        EndProgram();
    } else if (title == kNewVersionTitle) {
        OpenDownloadPage();
    } else if (okAction_) {
        // Taken first: one press acts once, and the action may show a result or dismiss the box.
        const OkAction action = std::exchange(okAction_, {});
        action(*this);
    } else {
        hide();
    }
}

// The program ends once a browser took the download page. Without one the agent gets the address
// to open by hand, and the program ends once he has read it. OK waits meanwhile: one press, one start.
void MessageBoxWindow::OpenDownloadPage() {
    const QString page = QString::fromStdString(core::protocol::DownloadPageAddress(session_.baseAddress));
    const auto notOpened = [this, page] {
        SetMessage(kNoticeTitle, NotOpenedNotice(page, QStringLiteral("下载新版本")),
                   [](MessageBoxWindow&) { EndProgram(); });
        SetCopyText(page);
        按钮EX_取消->hide();
    };
    按钮EX_信息框_确定->setEnabled(false);
    const bool handed = OpenLink(page, this, [this, notOpened](bool opened) {
        按钮EX_信息框_确定->setEnabled(true);
        if (opened)
            EndProgram();
        else
            notOpened();
    });
    if (handed) return;
    按钮EX_信息框_确定->setEnabled(true);
    notOpened();
}

void MessageBoxWindow::closeEvent(QCloseEvent* event) {
    // Closed by the system (Alt+F4, the task bar): the box is reused, with its owner and its
    // topmost state, so it only goes out of sight as Cancel does.
    event->ignore();
    Cancel();
}

void MessageBoxWindow::Cancel() {
    if (endsProgram_) {
        EndProgram();
        return;
    }
    okAction_ = {};
    按钮EX_取消->hide();
    hide();
}

void MessageBoxWindow::ShowResult(const QString& title, const QString& content) {
    SetMessage(title, content, {});
    按钮EX_取消->hide();
}

void MessageBoxWindow::Dismiss() {
    instance_ = nullptr;
    hide();
    deleteLater();
}

}  // namespace ui
