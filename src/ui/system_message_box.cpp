#include "ui/system_message_box.h"

namespace ui {
namespace {
ScriptedSystemMessages* g_script = nullptr;
}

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
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace ui
