#pragma once
// The agent's legal name and ID-card number, set once. A child of MyInfoWindow, destroyed when
// closed; it reads the identity anew each time it is created and opens read-only once it is set.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "core/session.h"
#include "ui/gbk_check.h"
#include "ui/skinned_window.h"

namespace finance {

class EditIdentityWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    EditIdentityWindow(QWidget* parent, core::Session& session);

    QString Name() const { return 编辑框_代理姓名->text(); }
    QString IdNumber() const { return 编辑框_代理身份证->text(); }
    bool IdentitySet() const { return 编辑框_代理姓名->isReadOnly(); }
    // The typed fields as they are sent, for the check of what the service can hold.
    std::vector<ui::TypedField> SentFields() const {
        return {{QStringLiteral("姓名"), Name()}, {QStringLiteral("身份证号"), IdNumber()}};
    }
    // The identity is set (read, or just accepted by the service): the boxes show it read-only.
    void ShowIdentitySet();

    // The update button: a notice when the identity is set already or a box is empty, otherwise
    // the "设置确认" question whose OK sends the identity.
    void Update();

  private:
    core::Session& session_;
    QLabel* 标签_标题;
    QPushButton* 按钮_关闭;
    QLineEdit* 编辑框_代理姓名;
    QLineEdit* 编辑框_代理身份证;
    QPushButton* 按钮EX_更新代理信息;
};

}  // namespace finance
