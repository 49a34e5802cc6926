/*
 * Lets the agent edit one user's remark, sends it, and copies it into the list once the service
 * has answered "OK". The row is fixed at construction, so the result goes to the row the text came
 * from. Events may run while Save waits for the reply, so the window or the grid can be gone
 * afterwards; guarded pointers are tested before either is used.
 */
#include "finance/follow_remark_window.h"

#include <QKeyEvent>

#include "core/protocol/finance_endpoints.h"
#include "core/protocol/replies.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/gbk_check.h"
#include "ui/named.h"
#include "ui/system_message_box.h"
#include "ui/text.h"

namespace finance {
namespace {

// The main list's remark column, yellow when it holds a remark.
constexpr int kRemarkColumn = 8;
const QColor kRemarkColour(0xFF, 0xFF, 0x00);
const QColor kPlainColour(0xFF, 0xFF, 0xFF);

}  // namespace

FollowRemarkWindow::FollowRemarkWindow(QWidget* owner, core::Session& session, ui::Grid* userList)
    : ModalWindow(owner, QStringLiteral("请输入备注名称"), QSize(426, 216)),
      session_(session),
      userList_(userList),
      row_(session.selectedUserRow),
      按钮_修改备注关闭(AddTitleButton("按钮_修改备注关闭", ui::TitleButton::Close, QRect(382, 8, 32, 32))),
      UI_NAMED(编辑框EX1, ui::MakeEdit, QString(), QRect(40, 80, 346, 40)),
      UI_NAMED(按钮EX_跟随备注保存, ui::MakeButton, QStringLiteral("保 存 备 注"), QRect(113, 148, 200, 32)) {
    setObjectName("FollowRemarkWindow");
    AddTitleLabel();
    编辑框EX1->setAccessibleName(QStringLiteral("备注名称"));
    // A row of 0 or less counts as no user row: the edit then starts empty, and Save leaves the
    // list alone.
    if (userList_ && row_ > 0) 编辑框EX1->setText(userList_->CellText(row_, kRemarkColumn));
    编辑框EX1->installEventFilter(this);
    编辑框EX1->setFocus();
    connect(按钮EX_跟随备注保存, &QPushButton::clicked, this, &FollowRemarkWindow::Save);
    connect(按钮_修改备注关闭, &QPushButton::clicked, this, &QWidget::close);
}

// Enter is consumed here so that it does not also reach the window's own key handling. Repeats of
// a held key are consumed without saving; everything else goes to the base class.
bool FollowRemarkWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 编辑框EX1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!key->isAutoRepeat()) Save();
            return true;
        }
    }
    return ModalWindow::eventFilter(watched, event);
}

void FollowRemarkWindow::Save() {
    // One save per window: a second press while the first is under way does nothing.
    if (saving_) return;
    const QString remark = 编辑框EX1->text();
    // Checked before saving_ is set, so a refused remark can be corrected and saved in the same
    // window.
    if (!ui::SendableAsGbk(this, {{QStringLiteral("备注"), remark}})) return;
    saving_ = true;
    // Copied to locals because members must not be read after the wait if the window was destroyed
    // meanwhile.
    const QPointer<ui::Grid> list = userList_;
    const int row = row_;
    const QPointer<FollowRemarkWindow> alive(this);
    const core::http::Response reply = ui::SendBlocking(
        core::protocol::SetRemark(session_.baseAddress, session_.selectedUser, remark.toStdString()));
    if (!reply.answered()) {
        // No answer came: the typed remark is not thrown away with the window, so the agent can
        // save it again.
        ui::ShowSystemMessage(alive ? this : nullptr, QMessageBox::Critical, QStringLiteral("错误"),
                              reply.redirected()
                                  ? ui::FromUtf8(core::protocol::kRedirectedChange)
                                  : QStringLiteral("没有收到服务器的应答，备注可能没有保存，请稍后重试。"));
        // Tested again, since the window may also have gone while the message box was open.
        if (alive) saving_ = false;
        return;
    }
    const std::string text = core::protocol::ReadText(reply.body);
    if (text == "OK") {
        if (list && row > 0) {
            list->SetCellText(row, kRemarkColumn, remark);
            // An emptied remark turns the cell back to white; otherwise it would keep the yellow
            // that marks a remark.
            list->SetCellColour(row, kRemarkColumn, remark.isEmpty() ? kPlainColour : kRemarkColour);
        }
    } else {
        ui::ShowSystemMessage(alive ? this : nullptr, QMessageBox::Critical, QStringLiteral("错误"),
                              QString::fromStdString(text));
    }
    if (alive) close();
}

}  // namespace finance
