#pragma once
// The agent's remark for the user picked in the main list, saved on the service and written into
// the list's remark column when the service took it. Modal, created anew for each use.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/session.h"
#include "ui/grid.h"
#include "ui/modal_window.h"

namespace finance {

class FollowRemarkWindow : public ui::ModalWindow {
    Q_OBJECT
  public:
    // The remark column (8) of the selected row of `userList` fills the edit.
    FollowRemarkWindow(QWidget* owner, core::Session& session, ui::Grid* userList);

    // Save button or Enter: "OK" writes the remark into the list; any other reply is shown in a
    // system error box. Either way the window goes, unless no reply came at all: then it stays
    // with the remark for another try.
    void Save();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    core::Session& session_;
    QPointer<ui::Grid> userList_;
    int row_;
    QPushButton* 按钮_修改备注关闭;
    QLineEdit* 编辑框EX1;  // the remark name
    QPushButton* 按钮EX_跟随备注保存;
    bool saving_ = false;
};

}  // namespace finance
