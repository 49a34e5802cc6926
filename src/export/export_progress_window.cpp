/*
 * Shows a running export by polling: a timer calls Refresh, which reads the atomic counters of the
 * ExportJob shared with the worker. Control goes back the same way, since the cancel button,
 * Escape and a close request all end in Cancel, which only sets the job's flag. The window stays
 * up until the code that started the export removes it.
 */
#include "export/export_progress_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/controls.h"
#include "ui/named.h"

namespace exporting {
namespace {

QProgressBar* MakeProgressBar(QWidget* parent, const QString& objectName, QRect geometry) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setGeometry(geometry);
    bar->setRange(0, 0);  // busy until the first count is known
    bar->setAccessibleName(QStringLiteral("导出进度"));
    return bar;
}

}  // namespace

ExportProgressWindow::ExportProgressWindow(QWidget* owner, std::shared_ptr<ExportJob> job)
    : SkinnedWindow(owner, QStringLiteral("正在导出，请稍候......"), QSize(419, 87)),
      job_(std::move(job)),
      UI_NAMED(进度条1, MakeProgressBar, QRect(8, 16, 400, 24)),
      UI_NAMED(标签_导出进度, ui::Make<ui::SpokenLabel>, QStringLiteral("导出进度"),
               QStringLiteral("正在导出，请稍候......"), QRect(8, 52, 310, 24)),
      UI_NAMED(按钮_取消导出, ui::MakeButton, QStringLiteral("取消"), QRect(328, 50, 80, 28)) {
    setObjectName(QStringLiteral("ExportProgressWindow"));
    按钮_取消导出->setAccessibleName(QStringLiteral("取消导出"));
    connect(按钮_取消导出, &QPushButton::clicked, this, &ExportProgressWindow::Cancel);
    connect(&refresh_, &QTimer::timeout, this, &ExportProgressWindow::Refresh);
    refresh_.start(50);
}

ExportProgressWindow::~ExportProgressWindow() {
    // The worker holds its own reference to the job, so the flag can still be read after this
    // window is gone.
    job_->cancel = true;
}

void ExportProgressWindow::Refresh() {
    // Tested first so that later counter changes don't overwrite the cancelling text. Before the
    // worker sets pageCount or writing, neither branch below applies and the bar stays busy.
    if (job_->cancel) {
        标签_导出进度->setText(QStringLiteral("正在取消……"));
        return;
    }
    if (job_->writing) {
        const int rows = static_cast<int>(job_->rowCount.load());
        // A range of 0 to 0 would turn the bar back into a busy indicator, so zero rows still give
        // a maximum of 1.
        进度条1->setRange(0, std::max(rows, 1));
        进度条1->setValue(static_cast<int>(job_->rowsWritten.load()));
        标签_导出进度->setText(QStringLiteral("已写入 %1/%2 行").arg(job_->rowsWritten.load()).arg(rows));
    } else if (job_->pageCount > 0) {
        进度条1->setRange(0, job_->pageCount);
        进度条1->setValue(job_->pagesRead);
        标签_导出进度->setText(QStringLiteral("已读取 %1/%2 页").arg(job_->pagesRead).arg(job_->pageCount));
    }
}

void ExportProgressWindow::Cancel() {
    job_->cancel = true;
    按钮_取消导出->setEnabled(false);
    Refresh();
}

void ExportProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Cancel();
        return;
    }
    SkinnedWindow::keyPressEvent(event);
}

void ExportProgressWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open while the worker winds down.
    event->ignore();
    Cancel();
}

}  // namespace exporting
