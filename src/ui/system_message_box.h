#pragma once
// The message box of the windows that ask in a box of the system's kind (the login's warning,
// the export's questions, the notices of refused text): since every other box of the program is
// skinned, it is one too, modal, with the skin's title strip and close button, the text, and its
// buttons. While a test holds a ScriptedSystemMessages, no box opens: each call is recorded and
// answered at once.
#include <QMessageBox>
#include <deque>
#include <vector>

#include "ui/modal_window.h"

class QLabel;
class QPushButton;

namespace ui {

QMessageBox::StandardButton ShowSystemMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// A box with buttons of its own captions ("当前页", "全部页", "取消"): the index of the button
// pressed, or -1 when the box was closed without one.
int ShowSystemChoice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QStringList& buttons);

// The box itself: the title as its heading, the text as it stands (never rich text: callers pass
// the service's own words), a row of buttons. Enter presses the focused button, or the default
// (the first) one; Escape and the close button press the escape button (see the callers above)
// or, without one, close with none. A reader is told of it as an alert whose description is
// its text.
class SystemMessageWindow : public ModalWindow {
    Q_OBJECT
  public:
    SystemMessageWindow(QWidget* owner, const QString& title, const QString& text,
                        const QStringList& captions, int escapeButton);

    // The index of the button pressed, or -1.
    int answer() const { return answer_; }
    QLabel* textLabel() const { return 标签_内容; }
    const std::vector<QPushButton*>& buttons() const { return buttons_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Press(int index);

    QLabel* 标签_内容;
    QPushButton* 按钮_关闭;
    std::vector<QPushButton*> buttons_;
    int escapeButton_;
    int answer_ = -1;
    bool answered_ = false;
};

struct SystemMessage {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

class ScriptedSystemMessages {
  public:
    ScriptedSystemMessages();
    ~ScriptedSystemMessages();
    ScriptedSystemMessages(const ScriptedSystemMessages&) = delete;
    ScriptedSystemMessages& operator=(const ScriptedSystemMessages&) = delete;

    // The answer of the next box; without one a box answers Ok.
    void Answer(QMessageBox::StandardButton button) { answers.push_back(button); }
    // The button index the next choice box answers; without one it answers -1.
    void Choose(int index) { choices.push_back(index); }

    std::deque<QMessageBox::StandardButton> answers;
    std::deque<int> choices;
    std::vector<SystemMessage> shown;
};

}  // namespace ui
