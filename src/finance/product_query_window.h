#pragma once
// The two products of the user picked in the main list: expiry, days left, user type, last login;
// and a one-week trial for that user from the grid's menu. Created once (a child of the main
// window); its close button hides it.
#include <QLabel>
#include <QPushButton>

#include "core/session.h"
#include "ui/grid.h"
#include "ui/icon_menu.h"
#include "ui/loading_picture.h"
#include "ui/one_shot_timer.h"
#include "ui/skinned_window.h"
#include "ui/spoken_label.h"

namespace finance {

inline const QString kTrialQuestion = QStringLiteral(
    "开通体验权限时间为1个星期，类型为[体验用户]"
    "，开通后对方将收到短信提醒通知，同时将消耗账户余额100元及1条短信余额，"
    "确定吗？");

class ProductQueryWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // The first query follows 1000 ms after creation.
    ProductQueryWindow(QWidget* parent, core::Session& session);

    // Opened again, for the user selected now: the rows of the previous user go at once and the
    // query follows in 1000 ms.
    void ShowAgain();
    // Shows the loading picture until the query has ended.
    void ShowLoading();

    ui::Grid* ProductGrid() const { return 超级列表框EX_代理用户列表; }
    ui::IconMenu* TrialMenu() const { return 菜单_开通体验; }
    // The trial question, whose OK opens the trial for the selected user.
    void AskForTrial();

  private:
    void Query();
    void RowRightClicked(int row, const QPoint& globalPosition);

    core::Session& session_;
    QLabel* 标签_标题;
    QPushButton* 按钮_产品查询关闭;
    ui::Grid* 超级列表框EX_代理用户列表;
    ui::SpokenLabel* 标签_加载数据提示;
    ui::LoadingPicture* 图片框EX_代理加载;
    ui::IconMenu* 菜单_开通体验;
    ui::OneShotTimer* 时钟_查询产品;
};

}  // namespace finance
