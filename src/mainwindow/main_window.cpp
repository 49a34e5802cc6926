#include "mainwindow/main_window.h"

#include <QCloseEvent>

#include "ui/message_box_window.h"
#include "ui/program_end.h"

namespace mainwindow {

std::unique_ptr<MainWindow> MainWindow::Create(core::Session& session, const ui::Settings& settings) {
    auto instance = std::make_unique<SingleInstance>();
    if (!instance->Claim(settings.instanceName.isEmpty() ? DefaultInstanceName() : settings.instanceName)) {
        ui::EndProgram();
        return nullptr;
    }
    return std::unique_ptr<MainWindow>(new MainWindow(session, settings, std::move(instance)));
}

MainWindow::MainWindow(core::Session& session, const ui::Settings& settings,
                       std::unique_ptr<SingleInstance> instance)
    : SkinnedWindow(nullptr, QStringLiteral("澜鹭代理系统"), QSize(1218, 614), 100),
      session_(session),
      settings_(settings),
      instance_(std::move(instance)),
      按钮_最小化(AddTitleButton("按钮_最小化", ui::TitleButton::Minimise, QRect(1104, 36, 28, 28))),
      按钮_最大化(AddTitleButton("按钮_最大化", ui::TitleButton::Maximise, QRect(1129, 34, 28, 28))),
      按钮_关闭(AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(1156, 32, 32, 32))) {
    setObjectName("我的代理窗口EX");
    session_.baseAddress = settings_.baseAddress;
    connect(instance_.get(), &SingleInstance::activationRequested, this, &MainWindow::BringForward);
    connect(按钮_最大化, &QPushButton::clicked, this, &MainWindow::ToggleMaximised);
    connect(this, &ui::SkinnedWindow::titleAreaDoubleClicked, this, &MainWindow::ToggleMaximised);
    connect(按钮_关闭, &QPushButton::clicked, this, &MainWindow::AskToExit);
}

void MainWindow::BringForward() {
    if (!isVisible()) show();
    if (isMinimized()) showNormal();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();  // a flag change hides the window
    raise();
    activateWindow();
}

void MainWindow::ToggleMaximised() {
    placeButtonsOnResize_ = true;
    SkinnedWindow::ToggleMaximised();
    PlaceTitleButtons();
}

void MainWindow::PlaceTitleButtons() {
    const int minimiseLeft = width() - (isMaximized() ? 110 : 100);
    按钮_最小化->move(minimiseLeft, 按钮_最小化->y());
    按钮_最大化->move(minimiseLeft + 25, 按钮_最大化->y());
    按钮_关闭->move(按钮_最大化->x() + 27, 按钮_关闭->y());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    SkinnedWindow::resizeEvent(event);
    // The new size of a maximise or restore arrives after the state change.
    if (placeButtonsOnResize_) PlaceTitleButtons();
}

void MainWindow::AskToExit() {
    ui::MessageBoxWindow::Show(session_, this, QStringLiteral("退出提示"),
                               QStringLiteral("确定退出澜鹭代理系统？"),
                               ui::MessageBoxWindow::Kind::Confirmation);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only "end the program" ends the run; closing the window asks first.
    if (ui::ProgramEnding()) {
        event->accept();
        return;
    }
    event->ignore();
    AskToExit();
}

}  // namespace mainwindow
