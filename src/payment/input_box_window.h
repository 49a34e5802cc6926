#pragma once
// The small modal prompt that hands one line of text back to its caller: a masked edit, confirm
// and close. The caller sets the prompt in the shared values before it opens; the window sets the
// entered text and the confirmed flag.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "payment/payment_state.h"
#include "ui/modal_window.h"

namespace payment {

class InputBoxWindow : public ui::ModalWindow {
    Q_OBJECT
  public:
    // Resets the entered text and the flag, shows the prompt and puts the focus in the edit.
    InputBoxWindow(QWidget* owner, InputBoxValues& values);

    // Confirm (the button, or Enter in the edit): the edit's text and the flag 1, then the window goes.
    void Confirm();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    InputBoxValues& values_;
    QLabel* 标签_任务类型;
    QLineEdit* 编辑框EX1;  // the text asked for (a password: hidden as typed)
    QPushButton* 按钮EX_保存输入框;
    QPushButton* 按钮_修改备注关闭;
};

}  // namespace payment
