#include "app/login_flow.h"

#include <QCoreApplication>

#include "app/wiring.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/session_renewal.h"
#include "ui/message_box_window.h"
#include "ui/program_end.h"

namespace app {

LoginFlow::LoginFlow(const ui::Settings& settings, std::function<void(mainwindow::MainWindow&)> opened)
    : settings_(settings), opened_(std::move(opened)) {}

LoginFlow::~LoginFlow() {
    core::protocol::InstallSessionRenewal(nullptr);
    delete mainWindow_.data();
    delete loginWindow_.data();
}

void LoginFlow::ShowLogin() {
    MakeLoginWindow()->show();
}

login::LoginWindow* LoginFlow::MakeLoginWindow() {
    // Destroys itself after a successful login; until then its close button ends the run.
    loginWindow_ = new login::LoginWindow(session_, settings_, [this] { OpenMainWindow(); });
    loginWindow_->SetKeepLogin([this](login::KeptLogin kept) { KeepLogin(std::move(kept)); });
    return loginWindow_;
}

void LoginFlow::OpenMainWindow() {
    // Each login starts the shared state afresh, as the run's first one did; the agent's name is
    // this login's own (a copy that ends here names it in its farewell).
    std::string agentName = std::move(session_.agentName);
    session_ = core::Session{};
    session_.agentName = std::move(agentName);
    std::unique_ptr<mainwindow::MainWindow> window = mainwindow::MainWindow::Create(session_, settings_);
    if (!window) return;
    mainWindow_ = window.release();
    WireAll(*mainWindow_);
    if (opened_) opened_(*mainWindow_);
    mainWindow_->show();
}

void LoginFlow::KeepLogin(login::KeptLogin kept) {
    account_ = kept.account;
    // The login again runs on the thread of the request that met the lost session; what it
    // decides about the windows is done on the user-interface thread.
    const QPointer<LoginFlow> self(this);
    auto logIn = [base = settings_.baseAddress, kept = std::move(kept)] {
        return core::protocol::SendWithoutRenewal(
            core::protocol::LoginWithDigest(base, kept.account, kept.passwordDigest));
    };
    auto lost = [self](const std::string& reason) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, text = QString::fromStdString(reason)] {
                if (self) self->SessionLost(text);
            },
            Qt::QueuedConnection);
    };
    core::protocol::InstallSessionRenewal(
        std::make_shared<core::protocol::SessionRenewal>(std::move(logIn), std::move(lost)));
}

void LoginFlow::SessionLost(const QString& reason) {
    if (ui::ProgramEnding() || !mainWindow_) return;
    // The main window goes with every window it opened, the message box included; it goes once the
    // handler that met the lost session has returned (a request running holds deletions).
    if (ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance()) box->Dismiss();
    mainWindow_->LeaveInstance();
    mainWindow_->hide();
    mainWindow_->deleteLater();
    mainWindow_ = nullptr;
    login::LoginWindow* window = MakeLoginWindow();
    window->show();
    window->ShowSessionLost(QString::fromStdString(account_), reason);
}

}  // namespace app
