#pragma once
// The one file dialog wrapper (exports, the picture chooser, the QR save). While a test holds a
// ScriptedFileDialogs, no dialog opens: each call is recorded and answered from the script.
#include <QString>
#include <QWidget>
#include <deque>
#include <vector>

namespace ui {

// The chosen path, or empty when the agent cancelled. `selectedFilter` (if given) receives the
// filter the agent picked.
QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter, QString* selectedFilter = nullptr);
QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter);

struct FileDialogCall {
    bool save = false;
    QString caption;
    QString startPath;
    QString filter;
};

class ScriptedFileDialogs {
  public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // The answer of the next dialog ("" cancels); without one a dialog is cancelled.
    void Answer(const QString& path) { answers.push_back(path); }

    std::deque<QString> answers;
    std::vector<FileDialogCall> shown;
};

}  // namespace ui
