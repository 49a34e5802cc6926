#pragma once
// The parts of a list window made and placed by one rule from the grid's rectangle: the grid, the
// page bar centred under it, the sort toggle and the export and refresh buttons above its right
// end, the hint label centred over it and the loading picture under the hint. A window states its
// names, its grid's place, its columns and its query; a part the rule does not place where the
// window has it takes its place from `ListPlaces`.
#include <QPushButton>
#include <optional>

#include "ui/page_bar.h"
#include "ui/paged_list.h"
#include "ui/window_parts.h"

namespace ui {

struct PageBarPlaces {
    QPoint previous;
    QPoint label;
    QPoint next;
};

// Places that differ from the rule; unset: the rule's.
struct ListPlaces {
    std::optional<PageBarPlaces> pageBar = {};
    std::optional<QPoint> sortToggle = {};
    std::optional<QRect> exportButton = {};
    std::optional<QRect> refresh = {};
    std::optional<QRect> hint = {};
    std::optional<QRect> picture = {};
};

// The objectNames of the parts; an empty name: the window has no such part.
struct ListNames {
    QString grid = {};
    QString picture = QStringLiteral("图片框EX_代理加载");
    QString hint = QStringLiteral("标签_加载数据提示");
    QString sortToggle = {};
    QString exportButton = {};
    QString refresh = {};
    PageBarNames pageBar = {};
};

struct ListLayout {
    ListNames names = {};
    QRect grid = {};
    ListPlaces places = {};
    QString hintText = {};  // shown until the first rows
};

// Where the rule puts each part of a list over `grid`.
PageBarPlaces PageBarPlacesUnder(const QRect& grid);
QPoint SortTogglePlaceOver(const QRect& grid);
QRect ExportPlaceOver(const QRect& grid);
QRect RefreshPlaceOver(const QRect& grid);
QRect HintPlaceOver(const QRect& grid);
QRect PicturePlaceUnder(const QRect& hint);

// Makes the parts, in the order of their tab stops (grid, page bar, sort toggle, refresh, export,
// picture, hint), at their places, and the paged list over them (MakePagedList). The refresh
// button is named "刷新"; `design.exportButton` is the one made here when the layout names one.
PagedList* MakeListWindow(QWidget* window, core::ListState& state, const ListLayout& layout,
                          ListDesign design, QueryBuilder query);

}  // namespace ui
