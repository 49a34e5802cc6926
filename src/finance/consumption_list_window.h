#pragma once
// What the two consumption windows share: the eleven-column grid of cxxf.asp records, paging,
// sorting, the loading picture and hint, the export button, F5, and a close button that only
// hides the window so that its page, order and dates stay for the run.
#include <QLabel>
#include <QPushButton>

#include "core/list_state.h"
#include "core/session.h"
#include "ui/paged_list.h"
#include "ui/skinned_window.h"

namespace finance {

inline const QString kConsumptionLoadingText = QStringLiteral("正在加载数据，请稍后");

class ConsumptionListWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    struct Design {
        QString title;
        QSize size;
        QRect grid;
        int remarkWidth;      // column 10, "其它说明"
        QString refreshName;  // the refresh button's objectName
    };

    // For the export: the grid, its paged list (QueryFor reads any page) and the export button.
    ui::Grid* ListGrid() const { return list_->parts().grid; }
    ui::PagedList& List() { return *list_; }
    QPushButton* ExportButton() const { return list_->parts().exportButton; }
    core::ListState& state() { return state_; }

    // Shows the loading picture until the next query ends (an opening from the user menu).
    void ShowLoading();

  protected:
    ConsumptionListWindow(QWidget* parent, core::Session& session, const Design& design);

    // The query of a page, built from the window's state and boxes.
    virtual ui::PageQuery Query(const core::ListState& state) const = 0;
    // The refresh button or F5 (F5 only while no query is pending or running).
    virtual void Refresh() = 0;

    core::Session& session_;
    core::ListState state_;
    QLabel* 标签_标题;
    QPushButton* 按钮_关闭;
    // The grid 超级列表框EX_消费列表, its page bar, 图片框_排序, 按钮EX_导出开通列表, 图片框EX_代理加载
    // and 标签_加载数据提示.
    ui::PagedList* list_;
};

}  // namespace finance
