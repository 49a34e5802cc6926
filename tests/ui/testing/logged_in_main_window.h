#pragma once
// The main window of an agent logged in, as the login opens it, for the tests of a subsystem's
// wiring: the agent logged in, the window created on the session and settings, its sounds
// silenced, wired by the subsystem under test and shown.
#include <QtGlobal>
#include <functional>
#include <memory>
#include <string>

#include "core/session.h"
#include "mainwindow/main_window.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "ui/message_box_window.h"
#include "ui/settings.h"

namespace testing_support {

// A subsystem's wiring (app::WireFinance, ...).
using Wiring = void (*)(mainwindow::MainWindow&);

// Logs `agent` in and opens the main window on `session` (which gets the agent's name) and
// `settings`, wired by `wire` when given. Null, with a warning, when the login or the window failed.
inline std::unique_ptr<mainwindow::MainWindow> OpenMainWindow(const LocalService& service,
                                                              core::Session& session,
                                                              const ui::Settings& settings, Wiring wire,
                                                              const Agent& agent = {}) {
    const auto name = LogIn(service, agent);
    if (!name) {
        qWarning("the service refused the login of %s",
                 agent.account ? agent.account : "the first demo agent");
        return nullptr;
    }
    session.agentName = *name;
    auto window = mainwindow::MainWindow::Create(session, settings);
    if (!window) {
        qWarning("the main window was not created");
        return nullptr;
    }
    window->SetSoundPlayer([](ui::Sound) {});
    if (wire) wire(*window);
    window->show();
    return window;
}

// The same on a fresh session and the test's own settings, kept here, and taken down again by
// reset (and at the end): the window, the client's own message box, the data folder. Used as the
// window's pointer: main->..., main.get().
class LoggedInMainWindow {
  public:
    struct Options {
        Agent agent;
        std::function<void(ui::Settings&)> adjust;  // changes the settings before the window is made
    };

    LoggedInMainWindow() = default;
    LoggedInMainWindow(const LoggedInMainWindow&) = delete;
    LoggedInMainWindow& operator=(const LoggedInMainWindow&) = delete;
    ~LoggedInMainWindow() { reset(); }

    // False when the login or the window failed (the test then stops at its QVERIFY).
    bool Open(const LocalService& service, Wiring wire, const Options& options = {}) {
        reset();
        test_ = std::make_unique<TestSettings>(service.base());
        if (options.adjust) options.adjust(test_->settings);
        window_ = OpenMainWindow(service, session_, test_->settings, wire, options.agent);
        if (window_) agentName_ = session_.agentName;
        return window_ != nullptr;
    }
    void reset() {
        window_.reset();
        delete ui::MessageBoxWindow::Instance();
        test_.reset();
        session_ = core::Session{};
        agentName_.clear();
    }

    mainwindow::MainWindow* get() const { return window_.get(); }
    mainwindow::MainWindow* operator->() const { return window_.get(); }
    core::Session& session() { return session_; }
    ui::Settings& settings() { return test_->settings; }
    // The name the login gave, whatever the windows do with the session.
    const std::string& agentName() const { return agentName_; }

  private:
    core::Session session_;
    std::unique_ptr<TestSettings> test_;
    std::unique_ptr<mainwindow::MainWindow> window_;
    std::string agentName_;
};

}  // namespace testing_support
