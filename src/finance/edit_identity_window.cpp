/*
 * Shows the agent's name and ID number, and lets them be entered while the service holds none. The
 * constructor asks the service and locks the filled boxes if the identity is set. That read-only
 * state is also the window's only record of it: ShowIdentitySet sets it, and Update reads it back
 * through IdentitySet. Update sends nothing itself but hands the action to a confirmation box.
 */
#include "finance/edit_identity_window.h"

#include "core/protocol/finance_endpoints.h"
#include "finance/confirm_actions.h"
#include "finance/my_info_labels.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/message_box_window.h"
#include "ui/named.h"

namespace finance {

EditIdentityWindow::EditIdentityWindow(QWidget* parent, core::Session& session)
    : SkinnedWindow(parent, QStringLiteral("设置身份信息"), QSize(421, 283)),
      session_(session),
      标签_标题(AddTitleLabel()),
      按钮_关闭(AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(377, 8, 32, 32))),
      UI_NAMED(编辑框_代理姓名, ui::MakeEdit, QString(), QRect(130, 80, 250, 36)),
      UI_NAMED(编辑框_代理身份证, ui::MakeEdit, QString(), QRect(130, 136, 250, 36)),
      UI_NAMED(按钮EX_更新代理信息, ui::MakeButton, QStringLiteral("设 置 我 的 信 息"),
               QRect(110, 210, 200, 32)) {
    setObjectName("EditIdentityWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* nameCaption = ui::MakeLabel(this, "标签_姓名", QStringLiteral("姓名："), QRect(30, 80, 96, 36));
    auto* idCaption =
        ui::MakeLabel(this, "标签_身份证号", QStringLiteral("身份证号："), QRect(30, 136, 96, 36));
    nameCaption->setBuddy(编辑框_代理姓名);
    idCaption->setBuddy(编辑框_代理身份证);
    编辑框_代理姓名->setAccessibleName(QStringLiteral("姓名"));
    编辑框_代理身份证->setAccessibleName(QStringLiteral("身份证号"));
    编辑框_代理身份证->setMaxLength(18);

    // Only a set identity fills the boxes; no answer or the service's text leaves them open.
    const auto identity = ReadIdentity(ui::SendBlocking(core::protocol::MyIdentity(session_.baseAddress)));
    if (identity.HasValue()) {
        编辑框_代理姓名->setText(QString::fromStdString(identity.value.name));
        编辑框_代理身份证->setText(QString::fromStdString(identity.value.idNumber));
        ShowIdentitySet();
    }
    connect(按钮EX_更新代理信息, &QPushButton::clicked, this, &EditIdentityWindow::Update);
    connect(按钮_关闭, &QPushButton::clicked, this, &QWidget::close);
    // The agent types the name first; the title's close button comes first in the tab chain.
    编辑框_代理姓名->setFocus();
}

// IdentitySet looks at the name box alone, so both boxes have to be locked together here.
void EditIdentityWindow::ShowIdentitySet() {
    编辑框_代理姓名->setReadOnly(true);
    编辑框_代理身份证->setReadOnly(true);
}

// The first check that fails decides the notice, so one click gives one message. A set identity is
// tested first, since its filled boxes would pass the checks for empty ones.
void EditIdentityWindow::Update() {
    const auto notice = [this](const QString& text) {
        ui::MessageBoxWindow::Show(session_, this, ui::kNoticeTitle, text);
    };
    if (IdentitySet()) {
        notice(QStringLiteral("身份信息只能设置一次，无法再次设置！"));
    } else if (Name().isEmpty()) {
        notice(QStringLiteral("姓名不能为空！"));
    } else if (IdNumber().isEmpty()) {
        notice(QStringLiteral("身份证号不能为空！"));
    } else if (ui::SendableAsGbk(this, SentFields())) {
        // Reached only when both texts passed the GBK check. The action gets this window as well
        // as the session, and the identity goes out only after the question is confirmed.
        ui::MessageBoxWindow::Show(
            session_, this, kSetIdentityTitle, QStringLiteral("身份信息设置后不能修好，确定设置身份信息吗？"),
            ui::MessageBoxWindow::Kind::Confirmation, SetIdentityAction(session_, this));
    }
}

}  // namespace finance
