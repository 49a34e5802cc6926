/*
 * Asks for one line of masked text and hands it back through the InputBoxValues reference, which
 * must therefore outlive the window. Construction wipes the previous answer, and Confirm is the
 * one place that sets the flag to 1. Escape and the close button leave the wiped values as they
 * are, so a caller tells the outcomes apart by the flag.
 */
#include "payment/input_box_window.h"

#include <QKeyEvent>

#include "payment/skin.h"
#include "ui/controls.h"
#include "ui/named.h"

namespace payment {

InputBoxWindow::InputBoxWindow(QWidget* owner, InputBoxValues& values)
    : ModalWindow(owner, QString::fromStdString(values.prompt), QSize(426, 216)),
      values_(values),
      UI_NAMED(标签_任务类型, ui::MakeLabel, QStringLiteral("请输入必要的内容"), QRect(40, 48, 346, 30)),
      UI_NAMED(编辑框EX1, ui::MakeEdit, QString(), QRect(40, 86, 346, 40)),
      UI_NAMED(按钮EX_保存输入框, ui::MakeButton, QStringLiteral("确 定"), QRect(138, 146, 150, 36)),
      按钮_修改备注关闭(AddTitleButton(QStringLiteral("按钮_修改备注关闭"), ui::TitleButton::Close,
                                       QRect(384, 10, 32, 32))) {
    setObjectName(QStringLiteral("InputBoxWindow"));
    values_.entered.clear();
    values_.confirmed = 0;
    const QString prompt = QString::fromStdString(values_.prompt);
    标签_任务类型->setText(prompt);
    // The label's default is to guess the format; plain text keeps markup in a prompt from being
    // rendered.
    标签_任务类型->setTextFormat(Qt::PlainText);
    编辑框EX1->setEchoMode(QLineEdit::Password);
    编辑框EX1->setAccessibleName(prompt);
    ApplyAccentSkin(按钮EX_保存输入框);
    connect(编辑框EX1, &QLineEdit::returnPressed, this, &InputBoxWindow::Confirm);
    connect(按钮EX_保存输入框, &QPushButton::clicked, this, &InputBoxWindow::Confirm);
    connect(按钮_修改备注关闭, &QPushButton::clicked, this, &QWidget::close);
    编辑框EX1->setFocus();
}

void InputBoxWindow::Confirm() {
    // An empty edit is confirmed as well, with an empty text and the flag 1. The text is copied
    // before the edit drops it.
    values_.entered = 编辑框EX1->text().toStdString();
    values_.confirmed = 1;
    编辑框EX1->clear();
    Done(1);
}

void InputBoxWindow::keyPressEvent(QKeyEvent* event) {
    // Escape leaves as the close button does: nothing confirmed.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ModalWindow::keyPressEvent(event);
}

}  // namespace payment
