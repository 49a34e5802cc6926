#pragma once
// The agent's own income and expenditure for one calendar year, page by page. Opened modally
// from MyInfoWindow and destroyed when closed, so each opening starts on page 1 of this year.
#include <QLabel>
#include <QPushButton>

#include "core/list_state.h"
#include "core/session.h"
#include "ui/modal_window.h"
#include "ui/paged_list.h"
#include "ui/year_box.h"

namespace finance {

class WithdrawalQueryWindow : public ui::ModalWindow {
    Q_OBJECT
  public:
    // The first query follows 1000 ms after creation, for the current year (core's clock).
    WithdrawalQueryWindow(QWidget* owner, core::Session& session);

    // For the export: the grid, its paged list (QueryFor reads any page) and the export button.
    ui::Grid* ListGrid() const { return list_->parts().grid; }
    ui::PagedList& List() { return *list_; }
    QPushButton* ExportButton() const { return list_->parts().exportButton; }
    core::ListState& state() { return state_; }

    // The one entry of every reload: the refresh button off, the picture and "正在刷新数据，请稍后"
    // shown, the query in 1000 ms; the button comes back when the query has ended.
    void Refresh();

  private:
    ui::PageQuery Query(const core::ListState& state) const;

    core::Session& session_;
    core::ListState state_;
    QLabel* 标签_标题;
    QPushButton* 按钮_关闭;
    ui::YearBox* 组合框EX_提现时间列表;
    // The grid 超级列表框EX_提现记录列表, its page bar, 图片框_排序, 按钮EX_导出收支列表,
    // 图片框EX_代理加载 and 标签_加载数据提示.
    ui::PagedList* list_;
    QPushButton* 按钮EX_刷新提现列表;  // the list's refresh button
};

}  // namespace finance
