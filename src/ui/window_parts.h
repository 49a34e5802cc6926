#pragma once
// The parts windows are built from, set up one way. A list window: the grid's name and columns,
// the hint label over the grid, the export button, and the paged list that binds them with the
// loading picture, the page bar and the sort toggle. Every window: a heading and the F5 key (the
// title line comes from the window itself, SkinnedWindow::AddTitleLabel). A window makes its named controls
// at their places and states here only what differs.
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

#include "core/list_state.h"
#include "ui/grid.h"
#include "ui/paged_list.h"

namespace ui {

// A grid column: its title and width in pixels (0: hidden), white text in "宋体" 16.
struct Column {
    const char* title;
    int width;
};

// The grid named for screen readers, with its columns in order.
void SetUpGrid(Grid* grid, const QString& accessibleName, const std::vector<Column>& columns);

inline const QString kExportName = QStringLiteral("导出");
inline const QString kExportTip = QStringLiteral("导出到Excel");

// What a list window says about its list; the parts are its own named controls.
struct ListDesign {
    QString gridName;  // the grid's accessible name
    std::vector<Column> columns;
    QPushButton* exportButton = nullptr;  // the list's export button, if it has one
    QString exportTip = kExportTip;
    QString timerName = {};  // objectName of the deferred-load timer
};

// The grid set up, the hint label centred, wrapped and in front of the grid, the export button
// named "导出" with its tooltip, and the paged list over the parts.
PagedList* MakePagedList(QWidget* window, core::ListState& state, const PagedList::Parts& parts,
                         const ListDesign& design, QueryBuilder query);

// A window's heading line: bold, `pixelSize` high.
void StyleHeading(QLabel* heading, int pixelSize);

// F5 in `window` (or in any of its controls that leaves the key alone): a fresh press, not a held
// key's repeat, runs `refresh` when `allowed` says so (no query pending or running). The key is
// taken either way.
void AddRefreshKey(QWidget* window, std::function<bool()> allowed, std::function<void()> refresh);

}  // namespace ui
