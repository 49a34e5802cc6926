#include "messaging/message_list_window.h"

#include "core/protocol/messaging_endpoints.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/list_builder.h"
#include "ui/named.h"

namespace messaging {
MessageListWindow::MessageListWindow(QWidget* parent, const core::Session& session, OpenRow open)
    : SkinnedWindow(parent, QStringLiteral("消息中心"), QSize(560, 340)),
      session_(session),
      open_(std::move(open)),
      UI_NAMED(标签EX4, ui::MakeLabel, QStringLiteral("消息中心"), QRect(16, 8, 200, 28)),
      按钮_消息列表窗口关闭(
          AddTitleButton("按钮_消息列表窗口关闭", ui::TitleButton::Close, QRect(520, 6, 32, 32))),
      list_(ui::MakeListWindow(
          this, state_,
          {.names = {.grid = QStringLiteral("超级列表框EX_权限列表"),
                     .picture = QStringLiteral("图片框EX_加载")},
           .grid = QRect(16, 44, 528, 232),
           // A small window: the page bar spreads wider, the hint spans the grid under the picture.
           .places = {.pageBar = ui::PageBarPlaces{{216, 296}, {248, 297}, {320, 296}},
                      .hint = QRect(16, 168, 528, 24),
                      .picture = QRect(196, 140, 168, 24)}},
          {.gridName = QStringLiteral("消息列表"),
           .columns = {{"", 32}, {"消息标题", 324}, {"消息时间", 170}, {"0", 0}},
           .timerName = {}},  // the first load's timer has no name of its own
          [this](const core::ListState& state) {
              ui::PageQuery query;
              query.call = core::protocol::MessageList(session_.baseAddress, state.page);
              // A reply without a page count leaves the page label and the count as they were.
              query.messageKeepsPageLabel = true;
              query.rows = MessageListResult;
              return query;
          })),
      超级列表框EX_权限列表(list_->parts().grid) {
    setAttribute(Qt::WA_DeleteOnClose);
    ui::StyleHeading(标签EX4, 16);
    // The close button is reached after the grid, before the page bar.
    const ui::PageBar& bar = *list_->parts().pageBar;
    setTabOrder(超级列表框EX_权限列表, 按钮_消息列表窗口关闭);
    setTabOrder(按钮_消息列表窗口关闭, bar.previous());
    setTabOrder(bar.previous(), bar.next());
    超级列表框EX_权限列表->setIconSize(QSize(20, 20));
    // The widths fill the list only while no scroll bar shows; a page of rows brings one, and the
    // title gives up the room, so the time stays whole and no bar across is needed.
    超级列表框EX_权限列表->StretchColumn(kTitleColumn);

    connect(超级列表框EX_权限列表, &ui::Grid::rowDoubleClicked, this, &MessageListWindow::OpenRowAt);
    connect(按钮_消息列表窗口关闭, &QPushButton::clicked, this, &QWidget::close);

    // The first page loads right after the window is on the screen.
    state_.page = 1;
    list_->Reload(0);
}

void MessageListWindow::LoadMessagePage() {
    list_->Load();
}

void MessageListWindow::OpenRowAt(int row) {
    if (row < 1 || row > 超级列表框EX_权限列表->RowCount()) return;
    if (open_)
        open_(超级列表框EX_权限列表->CellText(row, kTimeColumn),
              超级列表框EX_权限列表->CellText(row, kIdColumn));
}

}  // namespace messaging
