#pragma once
// The one export of a list window to a workbook. Each window describes what is exported and who
// owns the progress window and the success message; the routine does the rest: the empty-grid
// message, the save dialog, the choice of the page shown or every page, the progress window, the
// work on a worker thread, and the outcome.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "core/session.h"
#include "ui/grid.h"
#include "ui/paged_list.h"

namespace exporting {

enum class SuccessMessage {
    MessageBoxWindow,  // the client's own box, title "提示", child of the message owner
    SystemMessageBox,  // the system box with the information icon
};

struct ExportDescription {
    const core::Session* session = nullptr;  // for MessageBoxWindow
    ui::Grid* grid = nullptr;                // the page shown; its first titles.size() columns
    std::vector<std::string> titles;         // sheet row 1
    QWidget* progressOwner = nullptr;        // owner of ExportProgressWindow
    QWidget* messageOwner = nullptr;         // owner of the success (or failure) message
    SuccessMessage success = SuccessMessage::MessageBoxWindow;
    ui::PagedList* list = nullptr;  // when given, every page can be exported through its query
};

// The save dialog's filter: xlsx first; an .xls name is accepted and written as xlsx under .xlsx.
QString WorkbookFilter();
// The success message, naming the file as it was written (its path in the system's form).
QString SucceededText(const QString& written);

// Runs the export of the description (from the window's export button). Returns at once once the
// work is on its way; the outcome is shown when it ends.
void Export(const ExportDescription& description);

// True while an export runs (a second one only brings its progress window forward).
bool ExportRunning();

}  // namespace exporting
