#include "finance/consumption_list_window.h"

#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/named.h"
#include "ui/window_parts.h"

namespace finance {
namespace {

constexpr int kRemarkColumn = 10;

QRect Centred(const QRect& over, QSize size, int dy) {
    return QRect(over.center() - QPoint(size.width() / 2, size.height() / 2 - dy), size);
}

}  // namespace

ConsumptionListWindow::ConsumptionListWindow(QWidget* parent, core::Session& session, const Design& design)
    : SkinnedWindow(parent, design.title, design.size),
      session_(session),
      标签_标题(AddTitleLabel()),
      按钮_关闭(
          AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(design.size.width() - 44, 8, 32, 32))),
      UI_NAMED(超级列表框EX_消费列表, ui::Make<ui::Grid>, design.grid),
      pageBar_(new ui::PageBar(this, state_, {design.grid.center().x() - 50, design.grid.bottom() + 13},
                               {design.grid.center().x() - 30, design.grid.bottom() + 14},
                               {design.grid.center().x() + 38, design.grid.bottom() + 13})),
      UI_NAMED(图片框_排序, ui::Make<ui::SortToggle>,
               QPoint(design.grid.right() - 31, design.grid.top() - 40)),
      UI_NAMED(按钮EX_导出开通列表, ui::MakeButton, QStringLiteral("导出"),
               QRect(design.grid.right() - 231, design.grid.top() - 38, 88, 28)),
      UI_NAMED(图片框EX_代理加载, ui::Make<ui::LoadingPicture>, Centred(design.grid, {168, 24}, -24)),
      UI_NAMED(标签_加载数据提示, ui::Make<ui::SpokenLabel>, ui::kHintRole, kConsumptionLoadingText,
               Centred(design.grid, {480, 40}, 16)) {
    // The last, untitled column is never written.
    list_ = ui::MakePagedList(
        this, state_, {超级列表框EX_消费列表, pageBar_, 图片框EX_代理加载, 标签_加载数据提示, 图片框_排序},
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
         .exportButton = 按钮EX_导出开通列表,
         .timerName = QStringLiteral("时钟_查询消费详情")},
        [this](const core::ListState& state) { return Query(state); });
    // "其它说明" is far wider than what the window shows of it: centred, its title and remarks sat
    // past the right edge and the column looked empty until one scrolled. They start at its left.
    超级列表框EX_消费列表->AlignColumn(kRemarkColumn, Qt::AlignLeft | Qt::AlignVCenter);
    ui::AddRefreshKey(
        this, [this] { return !list_->Loading(); }, [this] { Refresh(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QWidget::hide);
}

void ConsumptionListWindow::ShowLoading() {
    图片框EX_代理加载->Start();
}

}  // namespace finance
