#include "finance/withdrawal_query_window.h"

#include "core/protocol/finance_endpoints.h"
#include "finance/withdrawal_rows.h"
#include "ui/controls.h"
#include "ui/list_builder.h"
#include "ui/named.h"

namespace finance {
WithdrawalQueryWindow::WithdrawalQueryWindow(QWidget* owner, core::Session& session)
    : ModalWindow(owner, QStringLiteral("我的收支查询"), QSize(878, 691)),
      session_(session),
      标签_标题(AddTitleLabel()),
      按钮_关闭(AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(834, 8, 32, 32))),
      UI_NAMED(组合框EX_提现时间列表, ui::Make<ui::YearBox>, QRect(720, 56, 128, 36)),
      list_(ui::MakeListWindow(this, state_,
                               {.names = {.grid = QStringLiteral("超级列表框EX_提现记录列表"),
                                          .sortToggle = QStringLiteral("图片框_排序"),
                                          .exportButton = QStringLiteral("按钮EX_导出收支列表"),
                                          .refresh = QStringLiteral("按钮EX_刷新提现列表")},
                                .grid = QRect(27, 104, 824, 512),
                                // The buttons stand left of the year box, the hint a little above the middle.
                                .places = {.sortToggle = QPoint(680, 58),
                                           .exportButton = QRect(488, 60, 88, 28),
                                           .refresh = QRect(584, 60, 88, 28),
                                           .hint = QRect(199, 320, 480, 40),
                                           .picture = QRect(355, 372, 168, 24)},
                                .hintText = QStringLiteral("正在努力加载，请稍后")},
                               {.gridName = QStringLiteral("收支列表"),
                                .columns = {{"序号", 60},
                                            {"收支类型", 180},
                                            {"收支金额", 100},
                                            {"收支后余额", 110},
                                            {"收支时间", 170},
                                            {"操作备注", 160}},
                                .timerName = QStringLiteral("时钟_明细查询")},
                               [this](const core::ListState& state) { return Query(state); })),
      按钮EX_刷新提现列表(list_->parts().refresh) {
    setObjectName("WithdrawalQueryWindow");
    ui::AddRefreshKey(
        this, [this] { return !list_->Loading(); }, [this] { Refresh(); });
    list_->SetPagingAction([this] { Refresh(); });
    connect(list_, &ui::PagedList::loaded, 按钮EX_刷新提现列表,
            [this] { 按钮EX_刷新提现列表->setEnabled(true); });
    connect(按钮EX_刷新提现列表, &QPushButton::clicked, this, &WithdrawalQueryWindow::Refresh);
    connect(组合框EX_提现时间列表, &ui::YearBox::itemChosen, this, [this] {
        state_.page = 1;
        Refresh();
    });
    connect(按钮_关闭, &QPushButton::clicked, this, &QWidget::close);

    // The form shows the loading picture until the first query has ended.
    list_->parts().picture->Start();
    list_->Arm(1000);
}

void WithdrawalQueryWindow::Refresh() {
    按钮EX_刷新提现列表->setEnabled(false);
    list_->Reload(1000, QStringLiteral("正在刷新数据，请稍后"));
}

ui::PageQuery WithdrawalQueryWindow::Query(const core::ListState& state) const {
    ui::PageQuery query;
    query.call = core::protocol::IncomeRecords(
        session_.baseAddress, 组合框EX_提现时间列表->Year().toStdString(), state.order, state.page);
    query.rows = [](const core::http::Response& reply, const core::ListState&) {
        return WithdrawalPage(reply);
    };
    return query;
}

}  // namespace finance
