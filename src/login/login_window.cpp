#include "login/login_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "core/digest.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
#include "login/account_mask.h"
#include "ui/blocking.h"
#include "ui/gbk_check.h"
#include "ui/message_box_window.h"
#include "ui/named.h"
#include "ui/program_end.h"
#include "ui/system_message_box.h"
#include "ui/text.h"

namespace login {
namespace {

const QString kRememberedPicture = QStringLiteral(":/lnldl/images/remember_on.png");
const QString kNotRememberedPicture = QStringLiteral(":/lnldl/images/remember_off.png");
constexpr std::string_view kSuccess = "登录成功";
constexpr std::string_view kRedirectedLogin =
    "登录失败：服务器要求把登录请求转到别的地址，程序没有跟随，账号和密码没有发往那里。"
    "请确认服务器地址是否正确，或联系客服。";

// Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

LoginWindow::LoginWindow(core::Session& session, const ui::Settings& settings,
                         std::function<void()> openMainWindow)
    : SkinnedWindow(nullptr, QStringLiteral("澜鹭代理登录"), QSize(492, 475), 190),
      session_(session),
      settings_(settings),
      remembered_(settings.DataFile("lnldl.ini")),
      openMainWindow_(std::move(openMainWindow)),
      UI_NAMED(编辑框_账号, ui::MakeEdit, QString(), QRect(114, 196, 278, 44)),
      UI_NAMED(编辑框_密码, ui::MakeEdit, QString(), QRect(113, 272, 278, 44)),
      UI_NAMED(图片框_编辑框提示, ui::Make<ui::PictureBox>, QRect(362, 213, 15, 10)),
      UI_NAMED(标签EX2, ui::Make<ui::SpokenLabel>, QStringLiteral("登录状态"), QString(),
               QRect(115, 318, 277, 24)),
      UI_NAMED(按钮EX_登录代理, ui::MakeButton, QStringLiteral("安 全 登 录"), QRect(116, 352, 272, 32)),
      按钮_关闭(AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(431, 106, 32, 32))) {
    setObjectName("窗口EX1");
    auto* heading = ui::MakeLabel(this, "标签_标题", QStringLiteral("澜鹭代理系统"), QRect(30, 100, 400, 48));
    QFont headingFont = heading->font();
    // The program's name, larger than a window heading and in the regular weight.
    headingFont.setPixelSize(26);
    heading->setFont(headingFont);
    heading->lower();

    编辑框_账号->setTextMargins(0, 0, 30, 0);  // room for the toggle at its right end
    // The hint is the box's placeholder, never its text: what the agent types, by keyboard
    // straight away or after a click, is all the box holds and all that is sent.
    编辑框_账号->setPlaceholderText(kAccountHint);
    图片框_编辑框提示->ShowPicture(kRememberedPicture);
    图片框_编辑框提示->setToolTip(QStringLiteral("记住账号"));
    图片框_编辑框提示->setAccessibleName(QStringLiteral("记住账号"));
    编辑框_账号->setAccessibleName(QStringLiteral("账号"));
    编辑框_密码->setAccessibleName(QStringLiteral("密码"));
    setTabOrder(编辑框_账号, 编辑框_密码);

    // The remembered account, masked, with the focus waiting in the password box; without one
    // the focus waits in the account box.
    QLineEdit* firstFocus = 编辑框_账号;
    if (remembered_.remember()) {
        const QString user = QString::fromStdString(remembered_.user());
        if (!user.isEmpty()) {
            编辑框_账号->setText(MaskAccount(user));
            firstFocus = 编辑框_密码;
        }
    } else {
        图片框_编辑框提示->ShowPicture(kNotRememberedPicture);
    }
    firstFocus->setFocus();
    编辑框_密码->setEchoMode(QLineEdit::Password);
    标签EX2->setAlignment(Qt::AlignCenter);

    编辑框_账号->installEventFilter(this);
    编辑框_密码->installEventFilter(this);
    connect(图片框_编辑框提示, &ui::PictureBox::clicked, this, &LoginWindow::ToggleRemember);
    connect(按钮EX_登录代理, &QPushButton::clicked, this, &LoginWindow::Login);
    connect(按钮_关闭, &QPushButton::clicked, this, [] { ui::EndProgram(); });
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 编辑框_账号) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (IsEnter(key) || key->key() == Qt::Key_Tab) {
                编辑框_密码->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (watched == 编辑框_密码 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(key)) {
            // One login per press: a held key repeats nothing.
            if (!key->isAutoRepeat() && !编辑框_密码->text().isEmpty()) Login();
            return true;
        }
    }
    return SkinnedWindow::eventFilter(watched, event);
}

void LoginWindow::closeEvent(QCloseEvent* event) {
    // Until the login the run has no other window: closing this one by the system ends the run
    // as its close button does, instead of leaving a process with nothing on screen.
    SkinnedWindow::closeEvent(event);
    ui::EndProgram();
}

bool LoginWindow::RememberShown() const {
    // The picture is the only record of the choice in this window; there is no separate flag to
    // keep in step.
    return 图片框_编辑框提示->picture() == kRememberedPicture;
}

void LoginWindow::ToggleRemember() {
    const bool remember = !RememberShown();
    图片框_编辑框提示->ShowPicture(remember ? kRememberedPicture : kNotRememberedPicture);
    // Only the setting is written here. The stored account stays as it is until the next
    // successful login, where LoggedIn clears or replaces it.
    remembered_.setRemember(remember);
}

void LoginWindow::Login() {
    if (编辑框_账号->text().isEmpty() || 编辑框_密码->text().isEmpty()) {
        ui::ShowSystemMessage(this, QMessageBox::Warning, QStringLiteral("警告"),
                              QStringLiteral("账号密码信息不完整"));
        return;
    }
    // A box holding "*" shows the remembered account, which is sent instead.
    const bool typedAccount = !编辑框_账号->text().contains('*');
    if (!ui::SendableAsGbk(this, {{QStringLiteral("账号"), typedAccount ? 编辑框_账号->text() : QString()},
                                  {QStringLiteral("密码"), 编辑框_密码->text(), true}}))
        return;
    标签EX2->clear();
    const std::string account = typedAccount ? 编辑框_账号->text().toStdString() : remembered_.user();
    KeptLogin sent{account, core::Md5Hex(编辑框_密码->text().toStdString())};
    const core::http::Response reply = ui::SendBlocking(
        core::protocol::LoginWithDigest(settings_.baseAddress, sent.account, sent.passwordDigest));
    if (core::protocol::StartsWithPhrase(reply.body, kSuccess)) {
        // The password is needed no more; what the run keeps is its digest.
        编辑框_密码->clear();
        if (keepLogin_) keepLogin_(std::move(sent));
        LoggedIn(reply.body);
        return;
    }
    // A login answered by a redirect is a failed login: the account and its digest go nowhere else.
    ui::MessageBoxWindow::Show(session_, this, ui::kNoticeTitle,
                               reply.redirected()
                                   ? ui::FromUtf8(kRedirectedLogin)
                                   : QString::fromStdString(core::protocol::ReadAnswer(reply.body)));
}

void LoginWindow::ShowSessionLost(const QString& account, const QString& reason) {
    编辑框_账号->setText(account);
    编辑框_密码->clear();
    编辑框_密码->setFocus();
    标签EX2->setText(QStringLiteral("登录已失效，请重新登录"));
    ui::MessageBoxWindow::Show(session_, this, ui::kNoticeTitle,
                               QStringLiteral("登录已失效，自动重新登录没有成功：%1").arg(reason));
}

void LoginWindow::LoggedIn(const std::string& reply) {
    if (!RememberShown())
        remembered_.setUser({});
    else if (!编辑框_账号->text().contains('*'))
        remembered_.setUser(编辑框_账号->text().toStdString());
    hide();
    // Stored first: the main window's creation does not read it, but a copy that ends there
    // (another one holds the main window) names the account in its farewell.
    session_.agentName = core::protocol::AfterPhrase(reply, kSuccess);
    if (openMainWindow_) openMainWindow_();
    deleteLater();
}

}  // namespace login
