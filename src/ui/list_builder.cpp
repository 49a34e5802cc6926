/*
 * Turns a grid rectangle and a layout into the widgets of a list window, then hands them to
 * MakePagedList. The place functions are plain arithmetic on the grid, and MakeListWindow uses
 * each result only where the layout gives no place of its own. The page bar, picture and hint are
 * made even when their names are empty.
 */
#include "ui/list_builder.h"

#include "ui/controls.h"
#include "ui/loading_picture.h"
#include "ui/sort_toggle.h"

namespace ui {
namespace {

constexpr QSize kButton(88, 28);
constexpr QSize kHint(480, 40);
constexpr QSize kPicture(168, 24);

int Middle(const QRect& grid) {
    return grid.x() + grid.width() / 2;
}

}  // namespace

PageBarPlaces PageBarPlacesUnder(const QRect& grid) {
    // For a grid at (24, 88) sized 1128 by 440, the middle is 588 and y is 542, so the label lands
    // at (558, 543).
    const int x = Middle(grid), y = grid.y() + grid.height() + 14;
    return {{x - 50, y}, {x - 30, y + 1}, {x + 38, y}};
}

QPoint SortTogglePlaceOver(const QRect& grid) {
    return {grid.x() + grid.width() - 32, grid.y() - 40};
}

QRect ExportPlaceOver(const QRect& grid) {
    // Offsets count back from the grid's right edge: export spans 232 to 144 left of it, refresh
    // 135 to 47, the toggle starts at 32. A wider button would close the 9 pixel gap.
    return {QPoint(grid.x() + grid.width() - 232, grid.y() - 38), kButton};
}

QRect RefreshPlaceOver(const QRect& grid) {
    return {QPoint(grid.x() + grid.width() - 135, grid.y() - 38), kButton};
}

QRect HintPlaceOver(const QRect& grid) {
    return {QPoint(Middle(grid) - kHint.width() / 2, grid.y() + grid.height() / 2 - kHint.height() / 2),
            kHint};
}

QRect PicturePlaceUnder(const QRect& hint) {
    return {QPoint(hint.x() + (hint.width() - kPicture.width()) / 2, hint.y() + hint.height() + 5), kPicture};
}

PagedList* MakeListWindow(QWidget* window, core::ListState& state, const ListLayout& layout,
                          ListDesign design, QueryBuilder query) {
    const ListNames& names = layout.names;
    const ListPlaces& places = layout.places;
    PagedList::Parts parts;
    parts.grid = new Grid(window, names.grid, layout.grid);
    const PageBarPlaces bar = places.pageBar.value_or(PageBarPlacesUnder(layout.grid));
    parts.pageBar = new PageBar(window, state, bar.previous, bar.label, bar.next, names.pageBar);
    if (!names.sortToggle.isEmpty())
        parts.sortToggle = new SortToggle(window, names.sortToggle,
                                          places.sortToggle.value_or(SortTogglePlaceOver(layout.grid)));
    if (!names.refresh.isEmpty()) {
        parts.refresh = MakeButton(window, names.refresh, QStringLiteral("刷新"),
                                   places.refresh.value_or(RefreshPlaceOver(layout.grid)));
        parts.refresh->setAccessibleName(QStringLiteral("刷新"));
    }
    if (!names.exportButton.isEmpty()) {
        parts.exportButton = MakeButton(window, names.exportButton, kExportName,
                                        places.exportButton.value_or(ExportPlaceOver(layout.grid)));
        // The design is a by-value copy, so the caller's own stays unchanged.
        design.exportButton = parts.exportButton;
    }
    // Settled before the picture, which is placed from it: a hint moved by the layout takes the
    // picture along.
    const QRect hint = places.hint.value_or(HintPlaceOver(layout.grid));
    parts.picture =
        new LoadingPicture(window, names.picture, places.picture.value_or(PicturePlaceUnder(hint)));
    parts.hint = new SpokenLabel(window, names.hint, kHintRole, layout.hintText, hint);
    return MakePagedList(window, state, parts, design, std::move(query));
}

}  // namespace ui
