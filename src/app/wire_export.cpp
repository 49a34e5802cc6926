#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include "app/wiring.h"
#include "export/export_titles.h"
#include "export/list_export.h"
#include "finance/consumption_list_window.h"
#include "finance/withdrawal_query_window.h"
#include "mainwindow/main_window.h"

namespace app {
namespace {

// Connects a window's export button once to the export of its description.
void Attach(QPushButton* button, QWidget* window, std::function<exporting::ExportDescription()> describe) {
    if (button->property("exportAttached").toBool()) return;
    button->setProperty("exportAttached", true);
    QObject::connect(button, &QPushButton::clicked, window,
                     [describe = std::move(describe)] { exporting::Export(describe()); });
}

// The finance list windows are made by the finance wiring and, for the income records, by
// MyInfoWindow; the export meets each one the first time it is shown and connects its button.
class ListWindowWatcher : public QObject {
  public:
    explicit ListWindowWatcher(mainwindow::MainWindow& main) : QObject(&main), main_(main) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (auto* consumption = qobject_cast<finance::ConsumptionListWindow*>(watched)) {
            // Both consumption windows: progress over the main window, a system box when done.
            Attach(consumption->ExportButton(), consumption, [this, consumption] {
                exporting::ExportDescription d;
                d.session = &main_.session();
                d.grid = consumption->ListGrid();
                d.titles = exporting::kConsumptionTitles;
                d.progressOwner = &main_;
                d.messageOwner = consumption;
                d.success = exporting::SuccessMessage::SystemMessageBox;
                d.list = &consumption->List();
                return d;
            });
        } else if (auto* withdrawals = qobject_cast<finance::WithdrawalQueryWindow*>(watched)) {
            // Progress and the client's own box over the records window itself.
            Attach(withdrawals->ExportButton(), withdrawals, [this, withdrawals] {
                exporting::ExportDescription d;
                d.session = &main_.session();
                d.grid = withdrawals->ListGrid();
                d.titles = exporting::kWithdrawalTitles;
                d.progressOwner = withdrawals;
                d.messageOwner = withdrawals;
                d.success = exporting::SuccessMessage::MessageBoxWindow;
                d.list = &withdrawals->List();
                return d;
            });
        }
        return false;
    }

  private:
    mainwindow::MainWindow& main_;
};

}  // namespace

// 按钮EX_导出代理列表 exports the user list (progress and the client's own box over the main
// window); 按钮EX_导出开通列表 and 按钮EX_导出收支列表 export the finance lists.
void WireExport(mainwindow::MainWindow& main) {
    Attach(main.ExportButton(), &main, [&main] {
        exporting::ExportDescription d;
        d.session = &main.session();
        d.grid = main.UserGrid();
        d.titles = exporting::kUserListTitles;
        d.progressOwner = &main;
        d.messageOwner = &main;
        d.success = exporting::SuccessMessage::MessageBoxWindow;
        d.list = &main.UserList();
        return d;
    });
    new ListWindowWatcher(main);
}

}  // namespace app
