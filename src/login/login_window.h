#pragma once
// The first window of the run: account or mobile number and password, the remembered account,
// and the login that opens the main window.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/session.h"
#include "login/remembered_account.h"
#include "ui/controls.h"
#include "ui/settings.h"
#include "ui/skinned_window.h"
#include "ui/spoken_label.h"

namespace login {

inline const QString kAccountHint = QStringLiteral("请输入澜鹭账号/手机号");

// What the run keeps of a successful login, to log in again by itself when the service forgets the
// session: the account sent and the password's digest, never the password.
struct KeptLogin {
    std::string account;
    std::string passwordDigest;
};

class LoginWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // openMainWindow creates and shows the main window; it runs after a successful login, while
    // this window is hidden and before it is destroyed.
    LoginWindow(core::Session& session, const ui::Settings& settings, std::function<void()> openMainWindow);

    void Login();

    // Given what a successful login sent, before the main window opens.
    void SetKeepLogin(std::function<void(KeptLogin)> keep) { keepLogin_ = std::move(keep); }
    // The login window again after the session was lost and the login again failed: the account
    // in its box, the password box empty and waiting, and why in the status line and the message box.
    void ShowSessionLost(const QString& account, const QString& reason);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool RememberShown() const;
    void ToggleRemember();
    void LoggedIn(const std::string& reply);

    core::Session& session_;
    const ui::Settings& settings_;
    RememberedAccount remembered_;
    std::function<void()> openMainWindow_;
    std::function<void(KeptLogin)> keepLogin_;

    QLineEdit* 编辑框_账号;
    QLineEdit* 编辑框_密码;
    ui::PictureBox* 图片框_编辑框提示;
    ui::SpokenLabel* 标签EX2;  // status line, emptied when a login starts
    QPushButton* 按钮EX_登录代理;
    QPushButton* 按钮_关闭;
};

}  // namespace login
