#include "ui/system_message_box.h"

#include <QPushButton>
#include <QShowEvent>

#include "ui/stock_dialog.h"
#include "ui/window_placement.h"

namespace ui {
namespace {
ScriptedSystemMessages* g_script = nullptr;

// Placed on its owner once it has its size and before it is mapped; left to the window manager,
// it may land at the top left of the screen.
// Its text is shown as it stands, never as rich text: callers pass the service's own words.
class OwnedMessageBox : public QMessageBox {
  public:
    OwnedMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                    QWidget* parent)
        : QMessageBox(icon, title, QString(), buttons, parent) {
        // A box as the client's own: a title and a close button, nothing to minimise or maximise.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        setTextFormat(Qt::PlainText);
        setText(text);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) CentreOnOwner(this, parentWidget());
    }
};

}  // namespace

ScriptedSystemMessages::ScriptedSystemMessages() {
    g_script = this;
}
ScriptedSystemMessages::~ScriptedSystemMessages() {
    g_script = nullptr;
}

QMessageBox::StandardButton ShowSystemMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons buttons) {
    if (g_script) {
        g_script->shown.push_back({icon, title, text});
        if (g_script->answers.empty()) return QMessageBox::Ok;
        const QMessageBox::StandardButton answer = g_script->answers.front();
        g_script->answers.pop_front();
        return answer;
    }
    OwnedMessageBox box(icon, title, text, buttons, parent);
    NameStockDialog(&box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int ShowSystemChoice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QStringList& buttons) {
    if (g_script) {
        g_script->shown.push_back({icon, title, text});
        if (g_script->choices.empty()) return -1;
        const int choice = g_script->choices.front();
        g_script->choices.pop_front();
        return choice;
    }
    OwnedMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> added;
    for (const QString& caption : buttons) added.push_back(box.addButton(caption, QMessageBox::AcceptRole));
    if (!added.empty()) box.setEscapeButton(added.back());
    NameStockDialog(&box);
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace ui
