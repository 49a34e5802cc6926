#include "finance/consumption_list_window.h"

#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/list_builder.h"
#include "ui/named.h"

namespace finance {
namespace {

constexpr int kRemarkColumn = 10;

// These windows place their page bar, hint and picture about QRect::center(), a pixel left of
// the builder's middle, and the page bar a pixel higher.
QRect Centred(const QRect& over, QSize size, int dy) {
    return QRect(over.center() - QPoint(size.width() / 2, size.height() / 2 - dy), size);
}
int Middle(const QRect& over) {
    return over.center().x();
}
int Under(const QRect& over) {
    return over.bottom() + 14;
}

}  // namespace

ConsumptionListWindow::ConsumptionListWindow(QWidget* parent, core::Session& session, const Design& design)
    : SkinnedWindow(parent, design.title, design.size),
      session_(session),
      标签_标题(AddTitleLabel()),
      按钮_关闭(
          AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(design.size.width() - 44, 8, 32, 32))),
      list_(ui::MakeListWindow(
          this, state_,
          {.names = {.grid = QStringLiteral("超级列表框EX_消费列表"),
                     .sortToggle = QStringLiteral("图片框_排序"),
                     .exportButton = QStringLiteral("按钮EX_导出开通列表"),
                     .refresh = design.refreshName},
           .grid = design.grid,
           .places = {.pageBar = ui::PageBarPlaces{{Middle(design.grid) - 50, Under(design.grid) - 1},
                                                   {Middle(design.grid) - 30, Under(design.grid)},
                                                   {Middle(design.grid) + 38, Under(design.grid) - 1}},
                      .hint = Centred(design.grid, {480, 40}, 16),
                      .picture = Centred(design.grid, {168, 24}, -24)},
           .hintText = kConsumptionLoadingText},
          // The last, untitled column is never written.
          {.gridName = QStringLiteral("消费列表"),
           .columns = {{"序号", 60},
                       {"用户账号", 130},
                       {"产品名称", 180},
                       {"开通时长", 80},
                       {"消费金额", 80},
                       {"佣金比例", 80},
                       {"佣金金额", 80},
                       {"消费时间", 170},
                       {"开通途径", 130},
                       {"其它说明", design.remarkWidth},
                       {"", 0}},
           .timerName = QStringLiteral("时钟_查询消费详情")},
          [this](const core::ListState& state) { return Query(state); })) {
    // "其它说明" is far wider than what the window shows of it: centred, its title and remarks sat
    // past the right edge and the column looked empty until one scrolled. They start at its left.
    ListGrid()->AlignColumn(kRemarkColumn, Qt::AlignLeft | Qt::AlignVCenter);
    ui::AddRefreshKey(
        this, [this] { return !list_->Loading(); }, [this] { Refresh(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QWidget::hide);
}

void ConsumptionListWindow::ShowLoading() {
    list_->parts().picture->Start();
}

}  // namespace finance
