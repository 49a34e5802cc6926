#include "ui/file_dialog.h"

#include <QFileDialog>

namespace ui {
namespace {

ScriptedFileDialogs* g_script = nullptr;

QString Scripted(FileDialogCall call) {
    g_script->shown.push_back(std::move(call));
    if (g_script->answers.empty()) return {};
    QString answer = g_script->answers.front();
    g_script->answers.pop_front();
    return answer;
}

}  // namespace

ScriptedFileDialogs::ScriptedFileDialogs() {
    g_script = this;
}
ScriptedFileDialogs::~ScriptedFileDialogs() {
    g_script = nullptr;
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter, QString* selectedFilter) {
    if (g_script) return Scripted({true, caption, startPath, filter});
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter, selectedFilter);
}

QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter) {
    if (g_script) return Scripted({false, caption, startPath, filter});
    return QFileDialog::getOpenFileName(parent, caption, startPath, filter);
}

}  // namespace ui
