#include "ui/file_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QPointer>

#include "ui/stock_dialog.h"

namespace ui {
namespace {

ScriptedFileDialogs* g_script = nullptr;

// Needs g_script to be set. The call is recorded even when no answer is queued, and the caller's
// selectedFilter stays untouched on this path.
QString Scripted(FileDialogCall call) {
    g_script->shown.push_back(std::move(call));
    if (g_script->answers.empty()) return {};
    QString answer = g_script->answers.front();
    g_script->answers.pop_front();
    return answer;
}

// The kinds in the dialog's list in Chinese: Qt's own words ("Folder", "jpg File") are not all
// translated.
class ChineseKinds : public QFileIconProvider {
  public:
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("驱动器");
        if (info.isDir()) return QStringLiteral("文件夹");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
    }
};

// Owns a dialog unless its parent deletes it first (the parent closing while it is open).
struct GuardedDialog {
    // Becomes null when the parent deletes the dialog, so the delete below then does nothing.
    QPointer<QFileDialog> dialog;
    ~GuardedDialog() { delete dialog.data(); }
};

// What QFileDialog's static functions do, with the dialog built here so that its boxes can be
// named.
QString RunFileDialog(QWidget* parent, bool save, const QString& caption, const QString& startPath,
                      const QString& filter, QString* selectedFilter) {
    ChineseKinds kinds;  // outlives the dialog, which does not own it
    const GuardedDialog guarded{new QFileDialog(parent, caption, startPath, filter)};
    const QPointer<QFileDialog>& dialog = guarded.dialog;
    dialog->setIconProvider(&kinds);
    // A filter is shown by its name alone: the names already say their patterns in Chinese.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setSupportedSchemes({QStringLiteral("file")});
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (selectedFilter && !selectedFilter->isEmpty()) dialog->selectNameFilter(*selectedFilter);
    NameStockDialog(
        dialog,
        {{dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo")), QStringLiteral("查找范围")},
         {dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QStringLiteral("文件名")},
         {dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), QStringLiteral("文件类型")}});
    const int result = dialog->exec();
    if (!dialog || result != QDialog::Accepted) return {};
    if (selectedFilter) *selectedFilter = dialog->selectedNameFilter();
    return dialog->selectedFiles().value(0);
}

}  // namespace

ScriptedFileDialogs::ScriptedFileDialogs() {
    g_script = this;
}
// Clears the pointer whichever instance it holds, so keep to one script at a time.
ScriptedFileDialogs::~ScriptedFileDialogs() {
    g_script = nullptr;
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter, QString* selectedFilter) {
    if (g_script) return Scripted({true, caption, startPath, filter});
    return RunFileDialog(parent, true, caption, startPath, filter, selectedFilter);
}

QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter) {
    if (g_script) return Scripted({false, caption, startPath, filter});
    return RunFileDialog(parent, false, caption, startPath, filter, nullptr);
}

}  // namespace ui
