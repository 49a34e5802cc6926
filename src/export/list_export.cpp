/*
 * Runs an export from the user's request to the closing message. Export checks the grid, asks for
 * a file and for the pages, then gathers the table or the list of pages and starts the worker
 * under a progress window. RunExport does the long work there, and its Outcome comes back to a
 * completion step that removes the window and lets Reporter tell the user. g_running holds the
 * progress window, which is how a second request finds the export under way.
 */
#include "export/list_export.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "export/export_job.h"
#include "export/export_progress_window.h"
#include "platform/memory.h"
#include "ui/blocking.h"
#include "ui/file_dialog.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"

namespace exporting {
namespace {

const QString kSucceeded = QStringLiteral("导出成功!");

// A QPointer turns null by itself when the window is destroyed, so a progress window that went
// with its owner doesn't block the next export.
QPointer<ExportProgressWindow> g_running;
// The folder of the last workbook, offered again for the rest of the run.
QString g_lastFolder;

QString StartFolder() {
    return g_lastFolder.isEmpty() ? QDir::homePath() : g_lastFolder;
}

// "当前页", "全部页" or nothing (cancelled). A list of one page has nothing to choose.
enum class Pages { Shown, Every, None };
Pages AskWhichPages(QWidget* parent, const ExportDescription& d) {
    if (!d.list || d.list->state().totalPages <= 1) return Pages::Shown;
    const int choice = ui::ShowSystemChoice(
        parent, QMessageBox::Question, QStringLiteral("导出"),
        QStringLiteral("列表共 %1 页。导出当前页，还是全部页？").arg(d.list->state().totalPages),
        {QStringLiteral("当前页"), QStringLiteral("全部页"), QStringLiteral("取消")});
    // The number is the button's place in the list above: with 3 pages, 0 exports the shown page
    // and 1 all three; any other value counts as cancelled.
    return choice == 0 ? Pages::Shown : choice == 1 ? Pages::Every : Pages::None;
}

// Copied into the completion step, so it outlives Export. The session is a plain pointer and must
// still be there when the export ends.
struct Reporter {
    const core::Session* session;
    QPointer<QWidget> owner;
    SuccessMessage kind;
    QString written;  // the file's name as written: a chosen ".xls" is saved as ".xlsx"

    void operator()(const Outcome& outcome) const {
        // The owner may have been closed while the worker ran; the outcome is then dropped
        // silently, as a cancelled one is.
        if (outcome.status == Outcome::Status::Cancelled || !owner) return;
        const bool ok = outcome.written();
        const QString title = ok ? ui::kNoticeTitle : QStringLiteral("导出失败");
        const QString text = ok ? SucceededText(written)
                                : QStringLiteral("导出失败：%1").arg(QString::fromStdString(outcome.reason));
        if (kind == SuccessMessage::MessageBoxWindow && session)
            ui::MessageBoxWindow::Show(*session, owner, title, text);
        else
            ui::ShowSystemMessage(owner, ok ? QMessageBox::Information : QMessageBox::Warning, title, text);
    }
};

}  // namespace

QString SucceededText(const QString& written) {
    return kSucceeded + QStringLiteral("\n已保存为：%1").arg(written);
}

QString WorkbookFilter() {
    return QStringLiteral(
        "Excel 工作簿 (*.xlsx);;Excel 97-2003 名称，仍按 xlsx 格式保存为 .xlsx 文件 (*.xls)");
}

bool ExportRunning() {
    return !g_running.isNull();
}

void Export(const ExportDescription& d) {
    QWidget* parent = d.grid->window();
    if (d.grid->RowCount() < 1) {
        ui::ShowSystemMessage(parent, QMessageBox::NoIcon, ui::kNoticeTitle,
                              QStringLiteral("没有需要导出的数据！"));
        return;
    }
    if (g_running) {
        g_running->raise();
        g_running->activateWindow();
        return;
    }
    const QString chosen =
        ui::ChooseSaveFile(parent, QStringLiteral("导出到 Excel"), StartFolder(), WorkbookFilter());
    if (chosen.isEmpty()) return;
    const std::string path = WorkbookFileName(QDir::cleanPath(chosen).toStdString());
    // Remembered before the page question, so the folder is kept even if the user cancels there.
    g_lastFolder = QFileInfo(QString::fromStdString(path)).absolutePath();

    const Pages which = AskWhichPages(parent, d);
    if (which == Pages::None) return;
    auto table = std::make_shared<Table>();
    table->titles = d.titles;
    auto pages = std::make_shared<std::vector<PageToRead>>();
    // Either the pages or the rows are filled. With no pages RunExport goes straight to writing;
    // with pages it reads them into the empty table first.
    if (which == Pages::Every)
        *pages = ui::EveryPage(*d.list);
    else
        table->rows = CellTexts(d.grid->Rows(), d.titles.size());

    auto job = std::make_shared<ExportJob>();
    auto* window = new ExportProgressWindow(d.progressOwner, job);
    g_running = window;
    window->show();
    const Reporter report{d.session, d.messageOwner, d.success,
                          QDir::toNativeSeparators(QString::fromStdString(path))};
    ui::RunAsync<Outcome>(
        window,
        [path, table, pages, job] {
            // Moving the table hands its rows to RunExport's by-value parameter, so they end with
            // that call and not with the shared pointer.
            Outcome outcome = RunExport(path, std::move(*table), *pages, *job);
            // The rows and the writer's buffers are freed by now; what they took goes back.
            platform::ReturnFreeMemory();
            return outcome;
        },
        [window, report](Outcome outcome) {
            // deleteLater leaves the window alive until the event loop gets to it, so the pointer
            // is cleared by hand; ExportRunning is already false when the message appears.
            g_running = nullptr;
            window->hide();
            window->deleteLater();
            report(outcome);
        });
}

}  // namespace exporting
