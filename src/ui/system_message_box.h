#pragma once
// The system message box, used where the client shows one instead of MessageBoxWindow. While a
// test holds a ScriptedSystemMessages, no box opens: each call is recorded and answered at once.
#include <QMessageBox>
#include <deque>
#include <vector>

namespace ui {

QMessageBox::StandardButton ShowSystemMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// A box with buttons of its own captions ("当前页", "全部页", "取消"): the index of the button
// pressed, or -1 when the box was closed without one.
int ShowSystemChoice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QStringList& buttons);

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
