#include "finance/product_query_window.h"

#include <QPointer>

#include "core/clock.h"
#include "core/protocol/finance_endpoints.h"
#include "finance/confirm_actions.h"
#include "finance/page_results.h"
#include "finance/product_rows.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/message_box_window.h"
#include "ui/named.h"
#include "ui/window_parts.h"

namespace finance {
namespace {

constexpr int kRequeryDelayMs = 100;

// Gets the placeholder rows by parsing an empty reply, so they come from the same code as the real
// ones and cannot drift apart from them.
std::vector<ui::GridRow> NamesOnly() {
    const ProductRows empty = ReadProducts({}, core::Now());
    return ToGridRows({empty.rows.begin(), empty.rows.end()});
}

}  // namespace

ProductQueryWindow::ProductQueryWindow(QWidget* parent, core::Session& session)
    : SkinnedWindow(parent, QStringLiteral("产品使用查询"), QSize(965, 288)),
      session_(session),
      标签_标题(AddTitleLabel()),
      按钮_产品查询关闭(AddTitleButton("按钮_产品查询关闭", ui::TitleButton::Close, QRect(921, 8, 32, 32))),
      UI_NAMED(超级列表框EX_代理用户列表, ui::Make<ui::Grid>, QRect(28, 52, 910, 184)),
      UI_NAMED(标签_加载数据提示, ui::Make<ui::SpokenLabel>, ui::kHintRole, QString(),
               QRect(28, 244, 700, 32)),
      UI_NAMED(图片框EX_代理加载, ui::Make<ui::LoadingPicture>, QRect(398, 132, 168, 24)),
      菜单_开通体验(new ui::IconMenu(this, QStringLiteral("菜单_开通体验"))),
      时钟_查询产品(new ui::OneShotTimer(this, QStringLiteral("时钟_查询产品"), [this] { Query(); })) {
    setObjectName("ProductQueryWindow");
    ui::SetUpGrid(超级列表框EX_代理用户列表, QStringLiteral("产品列表"),
                  {{"用户账号", 130},
                   {"产品名称", 180},
                   {"账号到期时间", 170},
                   {"是否到期", 80},
                   {"剩余天数", 80},
                   {"用户类型", 80},
                   {"登陆时间", 170}});
    超级列表框EX_代理用户列表->SetRows(NamesOnly());
    菜单_开通体验->setAccessibleName(QStringLiteral("体验权限"));
    菜单_开通体验->AddItem(QIcon(QStringLiteral(":/lnldl/images/finance/trial.png")),
                           QStringLiteral("开通体验权限并短信通知"), [this] { AskForTrial(); });

    connect(超级列表框EX_代理用户列表, &ui::Grid::rowRightClicked, this,
            &ProductQueryWindow::RowRightClicked);
    connect(按钮_产品查询关闭, &QPushButton::clicked, this, &QWidget::hide);
    时钟_查询产品->Arm(1000);
}

// The former rows and message are cleared before the wait, since they may belong to another user.
// Arming the timer is what leads to the new query.
void ProductQueryWindow::ShowAgain() {
    超级列表框EX_代理用户列表->SetRows(NamesOnly());
    标签_加载数据提示->clear();
    时钟_查询产品->Arm(1000);
}

// Starts the picture only; the query comes from the timer, and Query() stops the picture once the
// reply has been shown.
void ProductQueryWindow::ShowLoading() {
    图片框EX_代理加载->Start();
}

void ProductQueryWindow::Query() {
    const QPointer<ProductQueryWindow> alive(this);
    const ui::ReplyFor window(this);
    const core::http::Response reply =
        ui::SendBlocking(core::protocol::UserProducts(session_.baseAddress, session_.selectedUser));
    if (!alive) return;
    if (window.Dropped()) {
        图片框EX_代理加载->Stop();
        return;
    }
    const ProductRows products = ReadProducts(reply.body, core::Now());
    超级列表框EX_代理用户列表->SetRows(ToGridRows({products.rows.begin(), products.rows.end()}));
    标签_加载数据提示->setText(QString::fromStdString(products.message));
    图片框EX_代理加载->Stop();
}

// Only rows above 0 open the menu, the same limit FollowRemarkWindow uses for a user's row.
void ProductQueryWindow::RowRightClicked(int row, const QPoint& globalPosition) {
    if (row > 0) 菜单_开通体验->popup(globalPosition);
}

void ProductQueryWindow::AskForTrial() {
    // The trial changes the user's expiry and type: the rows are read again rather than left stale.
    ui::MessageBoxWindow::Show(session_, this, kOpenTrialTitle, kTrialQuestion,
                               ui::MessageBoxWindow::Kind::Confirmation,
                               OpenTrialAction(session_, [self = QPointer<ProductQueryWindow>(this)] {
                                   if (!self) return;
                                   self->ShowLoading();
                                   self->时钟_查询产品->Arm(kRequeryDelayMs);
                               }));
}

}  // namespace finance
