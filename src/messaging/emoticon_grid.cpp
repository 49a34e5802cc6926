/*
 * Plain integer arithmetic without widgets: it maps one-based rows and columns to pixels and
 * emoticon numbers and picks the preview's side.
 */
#include "messaging/emoticon_grid.h"

namespace messaging {

// Cell (1, 1) lies at (3, 1) and cell (8, 16) at (348, 185).
CellPlace EmoticonCellPlace(int row, int column) {
    return CellPlace{column * 23 - 20, row * 23 + 1};
}

int EmoticonNumber(int row, int column) {
    if (row < 1 || row > kEmoticonRows || column < 1 || column > kEmoticonColumns) return 0;
    return (row - 1) * kEmoticonColumns + column;
}

int PreviewLeftFor(int column, int current) {
    if (column >= 1 && column <= 4) return kPreviewRightSide;
    if (column >= 13 && column <= 16) return kPreviewLeftSide;
    return current;
}

int PreviewLeftAway(int current) {
    if (current == kPreviewLeftSide) return kPreviewRightSide;
    if (current == kPreviewRightSide) return kPreviewLeftSide;
    return current;
}

}  // namespace messaging
