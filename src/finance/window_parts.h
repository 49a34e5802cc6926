#pragma once
// Pieces every finance window is built from: the title line and the grid's columns.
#include <QKeyEvent>
#include <QLabel>
#include <functional>
#include <initializer_list>

#include "ui/grid.h"

namespace finance {

// The bold title line at the window's top left, named 标签_标题.
QLabel* MakeTitleLabel(QWidget* window, const QString& text);

struct ColumnSpec {
    const char* title;
    int width;  // 0: hidden
};
// The columns in order, white text in "宋体" 16.
void AddColumns(ui::Grid* grid, std::initializer_list<ColumnSpec> columns);

// F5 in a window: a fresh press (not a held key's repeat) runs `refresh` when `allowed` (no query
// pending or running). True when the key was F5; the event is taken then.
bool HandleRefreshKey(QKeyEvent* event, bool allowed, const std::function<void()>& refresh);

}  // namespace finance
