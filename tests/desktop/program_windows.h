#pragma once
// The login window and the main window of the demo agent as the program shows them: the
// program's skin and fonts, the local service behind them, every subsystem wired to the main
// window, its first list loaded; and the windows the agent opens from it.
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/wiring.h"
#include "core/session.h"
#include "login/login_window.h"
#include "mainwindow/main_window.h"
#include "messaging/send_message_window.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "testing/program_window_list.h"
#include "ui/skin.h"

namespace desktop_testing {

class ProgramWindows {
  public:
    // Starts the service, logs the demo agent in and opens both windows. False on any failure.
    bool Open() {
        ui::ApplySkin(*qApp);
        if (!testing_support::StartAndLogIn(service_)) return false;
        settings_ = std::make_unique<testing_support::TestSettings>(service_.base());

        login_ = std::make_unique<login::LoginWindow>(session_, settings_->settings, [] {});
        login_->show();
        if (!QTest::qWaitForWindowExposed(login_.get())) return false;

        main_ = mainwindow::MainWindow::Create(session_, settings_->settings);
        if (!main_) return false;
        app::WireAll(*main_);
        main_->show();
        if (!QTest::qWaitForWindowExposed(main_.get())) return false;
        // The first list comes after 3 s, the regions of the kind box with it.
        return QTest::qWaitFor([this] { return main_->UserGrid()->RowCount() > 0; }, 15000);
    }

    // The chat with customer service, opened by the toolbar's "联系客服" and ready for typing.
    messaging::SendMessageWindow* OpenServiceChat() const {
        auto* button = main_->findChild<QToolButton*>(
            QStringLiteral("按钮_工具条_%1").arg(testing_support::EntryItem("chat")));
        if (!button) return nullptr;
        button->click();
        auto* chat = main_->findChild<messaging::SendMessageWindow*>();
        if (!chat || !QTest::qWaitForWindowExposed(chat)) return nullptr;
        return QTest::qWaitFor([chat] { return !chat->Initialising(); }, 10000) ? chat : nullptr;
    }

    // The service behind both windows (its fault switches).
    const testing_support::LocalService& service() const { return service_; }
    login::LoginWindow* login() const { return login_.get(); }
    mainwindow::MainWindow* main() const { return main_.get(); }

  private:
    testing_support::LocalService service_;
    core::Session session_;
    std::unique_ptr<testing_support::TestSettings> settings_;
    std::unique_ptr<login::LoginWindow> login_;
    std::unique_ptr<mainwindow::MainWindow> main_;
};

}  // namespace desktop_testing
