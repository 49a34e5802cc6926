#pragma once
// The run's way in, and back in: the login window, the main window it opens, and the renewal of a
// session the service forgot. After each login the run keeps the account and the password's
// digest for one login again by itself; when that fails, the main window goes with its windows
// and the login window comes back with the account and the reason.
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "core/session.h"
#include "login/login_window.h"
#include "mainwindow/main_window.h"
#include "ui/settings.h"

namespace app {

class LoginFlow : public QObject {
    Q_OBJECT
  public:
    // `opened` sees each main window once it is wired, before it shows (tests silence its sounds).
    explicit LoginFlow(const ui::Settings& settings,
                       std::function<void(mainwindow::MainWindow&)> opened = {});
    ~LoginFlow() override;
    LoginFlow(const LoginFlow&) = delete;
    LoginFlow& operator=(const LoginFlow&) = delete;

    // The login window of the run's start.
    void ShowLogin();

    login::LoginWindow* loginWindow() const { return loginWindow_.data(); }
    mainwindow::MainWindow* mainWindow() const { return mainWindow_.data(); }
    core::Session& session() { return session_; }

  private:
    login::LoginWindow* MakeLoginWindow();
    void OpenMainWindow();
    void KeepLogin(login::KeptLogin kept);
    // On the user-interface thread: the login again failed.
    void SessionLost(const QString& reason);

    const ui::Settings& settings_;
    std::function<void(mainwindow::MainWindow&)> opened_;
    core::Session session_;
    std::string account_;  // the account of the last login, shown again when the session is lost
    QPointer<login::LoginWindow> loginWindow_;
    QPointer<mainwindow::MainWindow> mainWindow_;  // owned by the flow
};

}  // namespace app
