#include "ui/message_box_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/links.h"
#include "ui/program_end.h"

namespace ui {
namespace {

const QString kExitTitle = QStringLiteral("退出提示");
const QString kNewVersionTitle = QStringLiteral("新的版本");
const QString kSetIdentityTitle = QStringLiteral("设置确认");
const QString kOpenTrialTitle = QStringLiteral("开通确认");

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The identity window's edit box of that name, wherever it lives; empty when it is gone.
std::string EditText(const QString& objectName) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->objectName() == objectName)
            return edit->text().toStdString();
    return {};
}

}  // namespace

QPointer<MessageBoxWindow> MessageBoxWindow::instance_;

MessageBoxWindow::MessageBoxWindow(core::AppState& state, QWidget* owner)
    : SkinnedWindow(owner, QStringLiteral("提示"), QSize(500, 308)),
      state_(state),
      标签EX_标题(MakeLabel(this, "标签EX_标题", {}, QRect(64, 106, 112, 28))),
      标签EX_内容(MakeLabel(this, "标签EX_内容", {}, QRect(64, 135, 368, 100))),
      按钮EX_信息框_确定(
          MakeButton(this, "按钮EX_信息框_确定", QStringLiteral("确定"), QRect(328, 242, 88, 28))),
      按钮EX_取消(MakeButton(this, "按钮EX_取消", QStringLiteral("取消"), QRect(226, 242, 88, 28))) {
    setObjectName("信息框窗口EX");
    QFont titleFont = 标签EX_标题->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    标签EX_标题->setFont(titleFont);
    标签EX_内容->setWordWrap(true);
    标签EX_内容->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    标签EX_内容->setTextFormat(Qt::PlainText);
    标签EX_标题->setTextFormat(Qt::PlainText);
    按钮EX_取消->hide();
    // Enter is handled by the window itself, whichever control has the focus.
    按钮EX_信息框_确定->setFocusPolicy(Qt::NoFocus);
    按钮EX_取消->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    connect(按钮EX_信息框_确定, &QPushButton::clicked, this, &MessageBoxWindow::Ok);
    connect(按钮EX_取消, &QPushButton::clicked, this, &MessageBoxWindow::Cancel);
}

MessageBoxWindow* MessageBoxWindow::Show(core::AppState& state, QWidget* owner, const QString& title,
                                         const QString& content, Kind kind) {
    if (!instance_) instance_ = new MessageBoxWindow(state, owner);
    MessageBoxWindow* box = instance_;
    box->标签EX_标题->setText(title);
    box->标签EX_内容->setText(content);
    if (kind == Kind::Confirmation) box->按钮EX_取消->show();
    box->show();
    box->raise();
    box->activateWindow();
    box->setFocus();
    return box;
}

MessageBoxWindow* MessageBoxWindow::Instance() {
    return instance_;
}

void MessageBoxWindow::MakeTopmost() {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();  // changing the flags hides the window
    raise();
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        Ok();
        return;
    }
    SkinnedWindow::keyPressEvent(event);
}

void MessageBoxWindow::Ok() {
    const QString title = 标签EX_标题->text();
    if (title == kExitTitle) {
        EndProgram();
    } else if (title == kNewVersionTitle) {
        OpenLink(Text(core::protocol::DownloadPageAddress(state_.baseAddress)));
        EndProgram();
    } else if (title == kSetIdentityTitle) {
        SendIdentity();
    } else if (title == kOpenTrialTitle) {
        OpenTrialAccess();
    } else {
        hide();
    }
}

void MessageBoxWindow::closeEvent(QCloseEvent* event) {
    // Closed by the system (Alt+F4, the task bar): the box is reused, with its owner and its
    // topmost state, so it only goes out of sight as Cancel does.
    event->ignore();
    Cancel();
}

void MessageBoxWindow::Cancel() {
    按钮EX_取消->hide();
    hide();
}

void MessageBoxWindow::SendIdentity() {
    const std::string reply = SendBlocking(core::protocol::SetIdentity(
        state_.baseAddress, EditText("编辑框_代理姓名"), EditText("编辑框_代理身份证")));
    const std::string text = core::protocol::ReadText(reply);
    if (text == "OK") {
        // Gone at once for every caller; the next Show creates a new box.
        instance_ = nullptr;
        hide();
        deleteLater();
        return;
    }
    ShowResult(QStringLiteral("设置结果"), Text(text));
}

void MessageBoxWindow::OpenTrialAccess() {
    const std::string reply =
        SendBlocking(core::protocol::OpenTrial(state_.baseAddress, state_.selectedUser));
    // This one reply is UTF-8; the reader converts it as the service's other texts are held.
    const QString text = Text(core::protocol::ReadUtf8Text(reply));
    ShowResult(text.startsWith(QStringLiteral("操作成功")) ? QStringLiteral("成功") : QStringLiteral("提示"),
               text);
}

void MessageBoxWindow::ShowResult(const QString& title, const QString& content) {
    标签EX_标题->setText(title);
    标签EX_内容->setText(content);
    按钮EX_取消->hide();
}

}  // namespace ui
