#pragma once
// The agent's own account: name and avatar, commission rates, balances, regions; and the way to
// his income records, the SMS top-up, the programme's web page and his identity. Created once
// (a child of the main window); closing it only hides it.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "core/list_state.h"
#include "core/session.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/loading_picture.h"
#include "ui/one_shot_timer.h"
#include "ui/page_bar.h"
#include "ui/paged_list.h"
#include "ui/skinned_window.h"
#include "ui/spoken_label.h"

namespace finance {

class EditIdentityWindow;

class MyInfoWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // Opens a window of another subsystem over this one (the SMS top-up), which calls `changed`
    // when the agent's balances may have changed; empty: the button does nothing.
    using Opener = std::function<void(QWidget* owner, std::function<void()> changed)>;

    // The avatar is fetched in the background; the labels and regions follow 1000 ms later.
    MyInfoWindow(QWidget* parent, core::Session& session, Opener openSmsTopUp = {});

    // Refresh button or F5: the labels and the current region page again, in 1000 ms.
    void Refresh();

    ui::Grid* RegionGrid() const { return regions_->parts().grid; }
    ui::PagedList& Regions() { return *regions_; }
    // The avatar: checked (the service answered or failed), and whether it came from the service.
    bool AvatarChecked() const { return avatarChecked_; }
    bool AvatarFromService() const { return avatarFromService_; }
    EditIdentityWindow* IdentityWindow() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void LoadInfo();
    // The rates and balances; false when the window went while the request ran.
    bool ReadLabels();
    void FetchAvatar();
    void ShowAvatar(const std::string& bytes);
    void RegionsLoaded();
    ui::PageQuery RegionQuery(const core::ListState& state) const;

    core::Session& session_;
    Opener openSmsTopUp_;
    core::ListState regionState_;
    bool avatarChecked_ = false;
    bool avatarFromService_ = false;
    QPointer<EditIdentityWindow> identityWindow_;

    QLabel* 标签_标题;
    QPushButton* 按钮_关闭;
    ui::PictureBox* 图片框_头像;
    QPushButton* 按钮EX8;       // "身份": opens EditIdentityWindow
    QLabel* 标签EX1;            // the agent's name
    ui::SpokenLabel* 标签EX11;  // commission rate on recommended agents' users
    ui::SpokenLabel* 标签EX9;   // commission rate on sub-agents' users
    ui::SpokenLabel* 标签EX8;   // available balance
    QPushButton* 按钮EX1;       // "收支明细": opens WithdrawalQueryWindow
    ui::SpokenLabel* 标签EX3;   // SMS balance
    QPushButton* 按钮EX3;       // "增加短信": opens the SMS top-up
    ui::SpokenLabel* 标签EX2;   // whether the agent is a regional agent
    QPushButton* 按钮EX4;       // "代理网页": the programme's web page in the browser
    QPushButton* 按钮EX9;       // "区域代理说明": what a regional agency is
    QPushButton* 按钮EX_刷新我的代理信息;
    ui::SpokenLabel* 标签_信息提示;  // says when the rates and balances could not be read anew
    ui::OneShotTimer* 时钟_初始化我的信息;
    // The grid 超级列表框EX_区域列表, its page bar, 标签_区域提示 and 图片框EX_代理加载, which also
    // shows while the rates and balances are read.
    ui::PagedList* regions_;
    ui::LoadingPicture* 图片框EX_代理加载;
};

}  // namespace finance
