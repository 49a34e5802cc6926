#include "mainwindow/main_window.h"

#include <QCloseEvent>
#include <QWindowStateChangeEvent>

#include "mainwindow/kind_box.h"
#include "mainwindow/message_alerts.h"
#include "mainwindow/notices.h"
#include "mainwindow/online_check.h"
#include "mainwindow/toolbar.h"
#include "ui/controls.h"
#include "ui/message_box_window.h"
#include "ui/named.h"
#include "ui/program_end.h"

namespace mainwindow {
namespace {

const QString kTitle = QStringLiteral("澜鹭代理系统");
constexpr QSize kDesignSize(1218, 614);

// The window's own toolbar entry, and the one a click on the desktop notice of new messages runs
// (the messaging wiring's 消息中心).
constexpr int kRefreshItem = 3;
constexpr int kMessageCentreItem = 5;
constexpr QPoint kToolbarPlace(24, 36);
// The resize rules: the kind box keeps its distance from the right edge, the year box stands
// this far left of it.
constexpr int kKindBoxFromRight = 218;
constexpr int kYearBoxBeforeKindBox = 120;
// The find box stands over the year box and ends this far before the title buttons (114 from the
// right edge at the design size, 100 at the least): 338 - 114 leaves 224 pixels.
constexpr int kFindBoxWidth = 216;
// The find's hint ends this far before the previous-page button.
constexpr int kFindHintBeforePageBar = 12;
// The minimise button's distance from the right edge at the design size.
constexpr int kTitleButtonsFromRight = kDesignSize.width() - 1104;
// The smallest window in which no control covers another: the year box clears the toolbar's
// last button, and the loading hint under the loading picture (grid height / 2 + 192 from the
// grid's top) stays inside the grid, which needs a grid of 128 pixels, a window of 312.
constexpr int kMinimumHeight = 312;

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(core::Session& session, const ui::Settings& settings) {
    auto instance = std::make_unique<SingleInstance>();
    const SingleInstance::Claim claim =
        instance->Take(settings.instanceName.isEmpty() ? DefaultInstanceName() : settings.instanceName);
    if (claim == SingleInstance::Claim::Only)
        return std::unique_ptr<MainWindow>(new MainWindow(session, settings, std::move(instance)));
    // The agent logged in and sees no main window: he is told why before this copy ends (the
    // other copy may run another account of his).
    const QString what = claim == SingleInstance::Claim::HandedOver
                             ? QStringLiteral("澜鹭代理系统已经在运行，已切换到它的主窗口。")
                             : QStringLiteral("澜鹭代理系统已经在运行，但它没有应答，未能切换到它的主窗口。");
    ui::MessageBoxWindow::ShowFarewell(
        session, kAlreadyRunningTitle,
        what + QStringLiteral("同一电脑用户同时只能打开一个主窗口，本次登录的账号“%1”不会再打开一个。"
                              "点“确定”关闭本程序。")
                   .arg(QString::fromStdString(session.agentName)));
    return nullptr;
}

MainWindow::MainWindow(core::Session& session, const ui::Settings& settings,
                       std::unique_ptr<SingleInstance> instance)
    : SkinnedWindow(nullptr, kTitle, kDesignSize, 100),
      session_(session),
      settings_(settings),
      instance_(std::move(instance)),
      idle_(MakeIdleTimeSource()),
      titleButtonsFromRight_(kTitleButtonsFromRight),
      // As wide as the steps between them (25 and 27 pixels), so that no button reaches under the next.
      按钮_最小化(AddTitleButton("按钮_最小化", ui::TitleButton::Minimise, QRect(1104, 36, 25, 28))),
      按钮_最大化(AddTitleButton("按钮_最大化", ui::TitleButton::Maximise, QRect(1129, 34, 27, 28))),
      按钮_关闭(AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(1156, 32, 32, 32))),
      UI_NAMED(标签_动态提示, ui::Make<ui::SpokenLabel>, QStringLiteral("动态提示"), QString(),
               QRect(24, 8, 1168, 24)),
      工具条_大图标(new Toolbar(this, kToolbarPlace)),
      UI_NAMED(标签_消息数量, ui::Make<ui::SpokenLabel>, QStringLiteral("未读消息数"), QString(),
               QRect(344, 40, 32, 24)),
      UI_NAMED(超级列表框EX_代理用户列表, ui::Make<ui::Grid>, QRect(24, 128, 1168, 440)),
      UI_NAMED(组合框EX_持仓账户列表, ui::Make<KindBox>, QRect(1000, 85, 200, 42),
               [this] { play_(ui::Sound::Click); }),
      // 120 wide, the distance the resize rule keeps to the kind box, which it would otherwise reach into.
      UI_NAMED(组合框EX_提现时间列表, ui::Make<ui::YearBox>, QRect(880, 85, kYearBoxBeforeKindBox, 42)),
      UI_NAMED(图片框_代理排序, ui::Make<ui::SortToggle>, QPoint(904, 128)),
      pageBar_(new ui::PageBar(this, listState_, QPoint(544, 582), QPoint(569, 583), QPoint(634, 582))),
      UI_NAMED(标签_加载数据提示, ui::Make<ui::SpokenLabel>, ui::kHintRole,
               QStringLiteral("数据较大，正在努力加载，请稍后"), QRect(360, 360, 480, 40)),
      UI_NAMED(图片框EX_代理加载, ui::Make<ui::LoadingPicture>, QRect(512, 336, 168, 24)),
      UI_NAMED(按钮EX_导出代理列表, ui::MakeButton, QString(), QRect(1160, 571, 32, 32)),
      // Beside the title buttons over the year box, clear of the toolbar and of the title buttons
      // at every width; the strip between it and the boxes stays free for moving the window.
      UI_NAMED(findBox, ui::MakeEdit, QString(), QRect(880, 36, kFindBoxWidth, 28)),
      UI_NAMED(findHint, ui::Make<ui::SpokenLabel>, QStringLiteral("查找"), QString(),
               QRect(24, 578, 504, 28)),
      时钟_滚动(new QTimer(this)),
      时钟_在线(new ui::OneShotTimer(this, QStringLiteral("时钟_在线"), [this] { OnlineTick(); })) {
    setObjectName("我的代理窗口EX");
    connect(instance_.get(), &SingleInstance::activationRequested, this, &MainWindow::BringForward);

    // 1. The single-instance check ran in Create. 2. The service base address.
    session_.baseAddress = settings_.baseAddress;
    // 3. to 6. The user list: page 1, the columns, the menu, the order, kind, year and regions.
    BuildUserList();
    notices_ = Notices();
    noticeIndex_ = 0;
    BuildToolbar();

    标签_消息数量->setAlignment(Qt::AlignCenter);
    标签_消息数量->setStyleSheet(QStringLiteral("color: #ff4040; font-weight: bold; font-size: 15px;"));
    标签_消息数量->raise();  // over the 消息中心 button
    按钮EX_导出代理列表->setProperty("titleButton", true);
    按钮EX_导出代理列表->setIcon(QIcon(QStringLiteral(":/lnldl/mainwindow/export.png")));
    按钮EX_导出代理列表->setIconSize(QSize(32, 32));

    connect(按钮_最大化, &QPushButton::clicked, this, &SkinnedWindow::ToggleMaximised);
    connect(this, &ui::SkinnedWindow::titleAreaDoubleClicked, this, &SkinnedWindow::ToggleMaximised);
    connect(按钮_关闭, &QPushButton::clicked, this, &MainWindow::AskToExit);

    // 7. The timers: the first list in 3 s, the first online check in 5 s, a notice every 5 s.
    userList_->Reload(3000);
    ArmOnline(kFirstCheckMs);
    时钟_滚动->setObjectName(QStringLiteral("时钟_滚动"));
    connect(时钟_滚动, &QTimer::timeout, this, &MainWindow::ScrollNotice);
    时钟_滚动->setInterval(noticePeriodMs_);  // started when the window is shown
    alerts_ = new MessageAlerts(this, 标签_消息数量,
                                {.bringForward = [this] { ShowInFront(); },
                                 .openMessageCentre = [this] { toolbarEntries().Run(kMessageCentreItem); },
                                 .askToExit = [this] { AskToExit(); }});
    LayOut(size());
    KeepClearOfToolbar();
    connect(工具条_大图标, &Toolbar::grown, this, &MainWindow::KeepClearOfToolbar);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildToolbar() {
    toolbarEntries().Add({.item = kRefreshItem,
                          .text = QStringLiteral("刷新(F5)"),
                          .icon = QStringLiteral(":/lnldl/mainwindow/toolbar_refresh.png"),
                          .action = [this] { ReloadUserList(); }});
}

void MainWindow::KeepClearOfToolbar() {
    // The boxes and the find box follow the right edge: the smallest window keeps the year box
    // after the toolbar's last button, and the window grows by what the row gained.
    EnableResizeEdges(QSize(工具条_大图标->geometry().right() + 1 + kYearBoxBeforeKindBox + kKindBoxFromRight,
                            kMinimumHeight));
    const int width = kDesignSize.width() + 工具条_大图标->beyondFixed();
    if (this->width() < width) resize(width, height());
}

Entries& MainWindow::toolbarEntries() const {
    return 工具条_大图标->entries();
}

void MainWindow::SetDoubleClickAction(std::function<void()> action) {
    doubleClickAction_ = std::move(action);
}

// Must not be null: idleTimeSource() dereferences the pointer without a check.
void MainWindow::SetIdleTimeSource(std::unique_ptr<IdleTimeSource> source) {
    idle_ = std::move(source);
}

// Must not be empty: play_ is called unchecked when the kind box opens and on each reload by hand,
// and an empty std::function throws.
void MainWindow::SetSoundPlayer(std::function<void(ui::Sound)> play) {
    play_ = std::move(play);
}

void MainWindow::ShowInFront() {
    if (!isVisible()) show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void MainWindow::BringForward() {
    ShowInFront();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();  // a flag change hides the window
    raise();
    activateWindow();
}

void MainWindow::PlaceTitleButtons() {
    const int minimiseLeft = width() - titleButtonsFromRight_;
    按钮_最小化->move(minimiseLeft, 按钮_最小化->y());
    按钮_最大化->move(minimiseLeft + 25, 按钮_最大化->y());
    按钮_关闭->move(按钮_最大化->x() + 27, 按钮_关闭->y());
}

void MainWindow::changeEvent(QEvent* event) {
    SkinnedWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    按钮_最大化->setAccessibleName(isMaximized() ? QStringLiteral("还原") : QStringLiteral("最大化"));
    // A maximise puts the title buttons 110 pixels from the right edge, a restore 100; a
    // minimise and its restore leave them as they were.
    const bool wasMaximized = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized;
    if (wasMaximized != isMaximized()) {
        titleButtonsFromRight_ = isMaximized() ? 110 : 100;
        PlaceTitleButtons();
    }
    FollowNoticeLine();
}

void MainWindow::showEvent(QShowEvent* event) {
    SkinnedWindow::showEvent(event);
    FollowNoticeLine();
}

void MainWindow::hideEvent(QHideEvent* event) {
    SkinnedWindow::hideEvent(event);
    FollowNoticeLine();
}

void MainWindow::LayOutContent(QSize size) {
    LayOut(size);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    SkinnedWindow::resizeEvent(event);
    // Every new size, by the pointer or by a maximise (whose size arrives after the state change),
    // keeps the title buttons at the right edge.
    PlaceTitleButtons();
}

void MainWindow::LayOut(QSize size) {
    const int w = size.width(), h = size.height();
    ui::Grid* grid = 超级列表框EX_代理用户列表;
    grid->resize(w - 50, h - 184);
    组合框EX_持仓账户列表->move(w - kKindBoxFromRight, 组合框EX_持仓账户列表->y());
    组合框EX_提现时间列表->move(组合框EX_持仓账户列表->x() - kYearBoxBeforeKindBox,
                                组合框EX_提现时间列表->y());
    ui::LoadingPicture* picture = 图片框EX_代理加载;
    picture->move(w / 2 - 96, grid->height() / 2 + 128);
    标签_加载数据提示->move(picture->x() - 152, picture->y() + 24);
    QPushButton* previous = pageBar_->previous();
    previous->move(标签_加载数据提示->x() + 186, h - 34);
    pageBar_->label()->move(previous->x() + 25, h - 33);
    pageBar_->next()->move(previous->x() + 90, previous->y());
    按钮EX_导出代理列表->move(组合框EX_持仓账户列表->x() + 160, pageBar_->label()->y() - 11);
    标签_动态提示->resize(grid->width(), 标签_动态提示->height());
    findBox->move(组合框EX_提现时间列表->x(), findBox->y());
    findHint->setGeometry(grid->x(), h - 36, previous->x() - kFindHintBeforePageBar - grid->x(),
                          findHint->height());
}

// No answer is read here; closeEvent lets the window go only once ui::ProgramEnding() holds.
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
    // Refused before asking, so the window stays open behind the question. A close from the
    // system, such as Alt+F4, ends up here as well and gets the same question as the close button.
    event->ignore();
    AskToExit();
}

}  // namespace mainwindow
