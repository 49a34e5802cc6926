#pragma once
// The agent's working window for the rest of the run after the login: the user list page by page,
// the toolbar that opens the other windows, the scrolling notice line, the unread badge and the
// online check with its night-time idle logout, and the frame. Creating it first runs the
// single-instance check. The other subsystems attach their windows as entries of the toolbar and
// of the user list's menu, and through SetDoubleClickAction.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "core/http/request.h"
#include "core/list_state.h"
#include "core/session.h"
#include "mainwindow/entries.h"
#include "mainwindow/idle_time.h"
#include "mainwindow/notices.h"
#include "mainwindow/single_instance.h"
#include "ui/grid.h"
#include "ui/icon_menu.h"
#include "ui/loading_picture.h"
#include "ui/page_bar.h"
#include "ui/paged_list.h"
#include "ui/settings.h"
#include "ui/skinned_window.h"
#include "ui/sort_toggle.h"
#include "ui/sounds.h"
#include "ui/spoken_label.h"
#include "ui/year_box.h"

namespace mainwindow {

class KindBox;
class MessageAlerts;
class Toolbar;
class UserFind;

// The title of the notice a second copy shows before it ends.
inline const QString kAlreadyRunningTitle = QStringLiteral("已在运行");

class MainWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // The single-instance check, then the window. Null when another instance holds the main
    // window: that one was asked to come forward, and this copy shows why it ends
    // (kAlreadyRunningTitle) and ends on its OK.
    static std::unique_ptr<MainWindow> Create(core::Session& session, const ui::Settings& settings);
    ~MainWindow() override;

    // The toolbar's entries (Toolbar: the places of their numbers); the window's own is 刷新(F5),
    // item 3. An entry whose button grows the row beyond its seven fixed places widens the window
    // by as much, so that the find box and the boxes under it stay clear of it.
    Entries& toolbarEntries() const;
    // The user list's menu, in the order of the numbers from 1; an entry runs after the
    // right-click stored the user in the session.
    Entries& userMenuEntries() const { return *menuEntries_; }
    // What a double-click on a row does, after it stored the user in the session.
    void SetDoubleClickAction(std::function<void()> action);

    ui::SpokenLabel* Badge() const { return 标签_消息数量; }
    // The desktop notice of new messages and the tray icon.
    MessageAlerts* alerts() const { return alerts_; }
    ui::Grid* UserGrid() const { return 超级列表框EX_代理用户列表; }
    ui::PagedList& UserList() { return *userList_; }
    QPushButton* ExportButton() const { return 按钮EX_导出代理列表; }
    QLineEdit* FindBox() const { return findBox; }
    UserFind& Find() { return *find_; }
    core::Session& session() { return session_; }
    const ui::Settings& settings() const { return settings_; }

    // Show, restore, put on top of other programs' windows for good, and activate (a second
    // instance asked for it).
    void BringForward();
    // Show, restore, raise and activate, without staying on top (the agent clicked a notice).
    void ShowInFront();
    // The 刷新(F5) reload: click sound, the loading hint and picture, the grid cleared, a load in 3 s.
    void ReloadUserList();
    // The exit routine releases the user list's menu with its icons.
    void ReleaseUserMenu();
    // The run goes back to the login window (the session was lost): the next main window of this
    // run claims the single instance while this one is still on its way out.
    void LeaveInstance() { instance_.reset(); }

    // Tests and the benchmark: where the idle time comes from, and what plays a sound.
    void SetIdleTimeSource(std::unique_ptr<IdleTimeSource> source);
    void SetSoundPlayer(std::function<void(ui::Sound)> play);
    const IdleTimeSource& idleTimeSource() const { return *idle_; }
    // Tests: the notice line's period and the pause between the steps of its slide, so that a
    // day of notices runs in seconds.
    void SetNoticeTimingForTesting(int periodMs, int slideStepMs);
    // Whether the minute's check waits for the service's answer.
    bool OnlineCheckRunning() const { return checkRunning_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void LayOutContent(QSize size) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    MainWindow(core::Session& session, const ui::Settings& settings,
               std::unique_ptr<SingleInstance> instance);

    // Frame (main_window.cpp)
    void PlaceTitleButtons();
    void AskToExit();
    void LayOut(QSize size);
    void BuildToolbar();
    void KeepClearOfToolbar();

    // User list (main_window_list.cpp)
    void BuildUserList();
    void BuildFind();
    ui::PageQuery UserQuery(const core::ListState& state) const;
    void FetchRegions();
    void KindOrYearChosen();
    void RowRightClicked(int row, const QPoint& globalPosition);
    void RowDoubleClicked(int row);
    void FillUserMenu();

    // Notices and the online check (main_window_online.cpp)
    void ScrollNotice();
    // The notice line slides `text` in (in place while the window is out of sight).
    void SlideNotice(const QString& text);
    // The notice line runs while the window is in sight: hidden or minimised, nobody reads it.
    void FollowNoticeLine();
    void ArmOnline(int milliseconds);
    void OnlineTick();
    void StartOnlineCheck();
    void OnlineCheckDone(const core::http::Response& reply);

    core::Session& session_;
    const ui::Settings& settings_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<IdleTimeSource> idle_;
    std::function<void(ui::Sound)> play_ = ui::Play;
    int titleButtonsFromRight_;  // the minimise button's distance from the right edge

    core::ListState listState_;
    Entries* menuEntries_ = nullptr;
    std::function<void()> doubleClickAction_;

    QStringList notices_;
    int noticeIndex_ = 0;
    int slide_ = 0;  // the slide in progress; a newer one takes the label over
    int slideStepMs_ = kSlideStepMs;
    int noticePeriodMs_ = kNoticePeriodMs;

    int onlinePeriod_ = 0;  // the online timer's armed period, 0 while stopped
    bool checkRunning_ = false;
    bool serviceReached_ = true;    // the last online check got an answer
    bool fetchingRegions_ = false;  // the region names are on their way

    QPushButton* 按钮_最小化;
    QPushButton* 按钮_最大化;
    QPushButton* 按钮_关闭;
    ui::SpokenLabel* 标签_动态提示;
    Toolbar* 工具条_大图标;
    ui::SpokenLabel* 标签_消息数量;
    ui::Grid* 超级列表框EX_代理用户列表;
    KindBox* 组合框EX_持仓账户列表;
    ui::YearBox* 组合框EX_提现时间列表;
    ui::SortToggle* 图片框_代理排序;
    ui::PageBar* pageBar_;
    ui::SpokenLabel* 标签_加载数据提示;
    ui::LoadingPicture* 图片框EX_代理加载;
    QPushButton* 按钮EX_导出代理列表;
    QLineEdit* findBox;
    ui::SpokenLabel* findHint;  // what the find has read and found, left of the page bar
    QPointer<ui::IconMenu> userMenu_;
    ui::PagedList* userList_ = nullptr;
    UserFind* find_ = nullptr;
    QTimer* 时钟_滚动;
    ui::OneShotTimer* 时钟_在线;
    MessageAlerts* alerts_ = nullptr;
};

}  // namespace mainwindow
