#pragma once
// The small window that shows an export's progress (pages read, then rows written) and offers a
// cancel. Not modal: the windows behind it stay usable while the worker runs.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "export/export_job.h"
#include "ui/skinned_window.h"
#include "ui/spoken_label.h"

namespace exporting {

class ExportProgressWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    ExportProgressWindow(QWidget* owner, std::shared_ptr<ExportJob> job);
    // A window that goes before its export ended (its owner closed) stops the export: no file
    // appears after it.
    ~ExportProgressWindow() override;

    // Shows the job's counters now (a timer also does it while the window is up).
    void Refresh();

  protected:
    // Closed by the system: the export is cancelled; the window goes when the worker has stopped.
    void closeEvent(QCloseEvent* event) override;
    // Escape cancels, as the cancel button does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Cancel();

    std::shared_ptr<ExportJob> job_;
    QTimer refresh_;
    QProgressBar* 进度条1;
    ui::SpokenLabel* 标签_导出进度;
    QPushButton* 按钮_取消导出;
};

}  // namespace exporting
