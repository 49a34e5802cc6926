#pragma once
// What the export window tests check alike: what a list's grid shows on each of its pages (the
// oracle of "every page"), and the success message of either kind.
#include <QDir>
#include <QTest>
#include <string>
#include <vector>

#include "ui/message_box_window.h"
#include "ui/paged_list.h"
#include "ui/system_message_box.h"

namespace export_testing {

// Loads every page of the list in turn and keeps the first `columns` cells of each row; the list
// is left on the page it showed.
inline std::vector<std::vector<std::string>> ShownOnEveryPage(ui::PagedList& list, int columns) {
    std::vector<std::vector<std::string>> rows;
    const ui::Grid* grid = list.parts().grid;
    const int shown = list.state().page;
    const int pages = list.state().totalPages;
    for (int page = 1; page <= pages; ++page) {
        list.state().page = page;
        list.Load();
        for (int r = 1; r <= grid->RowCount(); ++r) {
            std::vector<std::string> cells;
            for (int c = 1; c <= columns; ++c) cells.push_back(grid->CellText(r, c).toStdString());
            rows.push_back(cells);
        }
    }
    list.state().page = shown;
    list.Load();
    return rows;
}

// The success message after the choice box, naming the file written (`path`): a system box with
// the information icon, or the client's own box "提示" over `owner`.
inline void ExpectSuccess(const ui::ScriptedSystemMessages& boxes, bool systemBox, QWidget* owner,
                          const QString& path) {
    const QString expected = QStringLiteral("导出成功!\n已保存为：") + QDir::toNativeSeparators(path);
    if (systemBox) {
        QCOMPARE(boxes.shown.size(), 2u);
        QCOMPARE(boxes.shown[1].icon, QMessageBox::Information);
        QCOMPARE(boxes.shown[1].text, expected);
        QVERIFY(!ui::MessageBoxWindow::Instance());
    } else {
        QCOMPARE(boxes.shown.size(), 1u);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box);
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), expected);
        QCOMPARE(box->parentWidget(), owner);
    }
}

}  // namespace export_testing
