#pragma once
// The agent's working window for the rest of the run after the login: its frame, title-bar
// buttons and close confirmation. Creating it first runs the single-instance check.
#include <QPushButton>
#include <memory>

#include "core/session.h"
#include "mainwindow/single_instance.h"
#include "ui/settings.h"
#include "ui/skinned_window.h"

namespace mainwindow {

class MainWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // The single-instance check, then the window. Null when another instance holds the main
    // window: that one was brought forward and this program is ending.
    static std::unique_ptr<MainWindow> Create(core::Session& session, const ui::Settings& settings);

    // Show, restore, put on top and activate (a second instance asked for it).
    void BringForward();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    MainWindow(core::Session& session, const ui::Settings& settings, std::unique_ptr<SingleInstance> instance);
    void ToggleMaximised();
    void PlaceTitleButtons();
    void AskToExit();

    core::Session& session_;
    const ui::Settings& settings_;
    std::unique_ptr<SingleInstance> instance_;
    bool placeButtonsOnResize_ = false;

    QPushButton* 按钮_最小化;
    QPushButton* 按钮_最大化;
    QPushButton* 按钮_关闭;
};

}  // namespace mainwindow
