#include <QPushButton>

#include "app/wiring.h"
#include "export/export_titles.h"
#include "export/list_export.h"
#include "mainwindow/main_window.h"

namespace app {

// The main window's export button exports the user list: the progress window and the success
// message over the main window.
void WireExport(mainwindow::MainWindow& main) {
    QObject::connect(main.ExportButton(), &QPushButton::clicked, &main, [&main] {
        exporting::ExportDescription d;
        d.session = &main.session();
        d.grid = main.UserGrid();
        d.titles = exporting::kUserListTitles;
        d.progressOwner = &main;
        d.messageOwner = &main;
        d.success = exporting::SuccessMessage::MessageBoxWindow;
        d.list = &main.UserList();
        exporting::Export(d);
    });
}

}  // namespace app
