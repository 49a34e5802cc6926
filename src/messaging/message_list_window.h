#pragma once
// MessageListWindow: the agent's messages page by page; a row opens the message. Destroyed by its
// close button, so the next opening starts again at page 1.
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "core/list_state.h"
#include "core/session.h"
#include "messaging/message_list_rows.h"
#include "ui/grid.h"
#include "ui/loading_picture.h"
#include "ui/page_bar.h"
#include "ui/paged_list.h"
#include "ui/skinned_window.h"

namespace messaging {

class MessageListWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // `open` shows the message of a row: its time and identifier.
    using OpenRow = std::function<void(const QString& time, const QString& id)>;
    MessageListWindow(QWidget* parent, const core::Session& session, OpenRow open);

    // Fills the list with the current page.
    void LoadMessagePage();
    void OpenRowAt(int row);

    ui::PagedList& list() { return *list_; }

  private:
    const core::Session& session_;
    OpenRow open_;
    core::ListState state_;

    QLabel* 标签EX4;  // the heading
    QPushButton* 按钮_消息列表窗口关闭;
    // The grid, its page bar, 图片框EX_加载 and 标签_加载数据提示.
    ui::PagedList* list_;
    ui::Grid* 超级列表框EX_权限列表;
};

}  // namespace messaging
