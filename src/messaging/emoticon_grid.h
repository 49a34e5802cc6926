#pragma once
// The picker's 8 x 16 cells of 24 x 24 on a 23-pixel pitch; emoticons 1 to 99 in row order.
namespace messaging {

inline constexpr int kEmoticonRows = 8;
inline constexpr int kEmoticonColumns = 16;
inline constexpr int kEmoticonCellSize = 24;

struct CellPlace {
    int left = 0;
    int top = 0;
};

// Cell (row, column), both from 1: left c * 23 - 20, top r * 23 + 1.
CellPlace EmoticonCellPlace(int row, int column);
// (row - 1) * 16 + column; 0 outside the grid.
int EmoticonNumber(int row, int column);

// The preview's left edges: it stands on the other side from the pointer.
inline constexpr int kPreviewLeftSide = 3;
inline constexpr int kPreviewRightSide = 302;
// The preview's left edge after the pointer entered a cell of `column`: columns 1-4 push it to the
// right, 13-16 to the left, others leave it at `current`.
int PreviewLeftFor(int column, int current);
// The pointer on the preview itself: it jumps to the other side.
int PreviewLeftAway(int current);

}  // namespace messaging
