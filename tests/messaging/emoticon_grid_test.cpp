/*
 * Checks the arithmetic that ties emoticon cells to numbers and pixel places, the side on which
 * the preview stands, and the paths built under a data folder. The tests share no state, and each
 * compares results with literal values.
 */
#include "messaging/emoticon_grid.h"

#include <gtest/gtest.h>

#include "messaging/chat_folders.h"

namespace messaging {
namespace {

TEST(EmoticonGrid, NumbersRunInRowOrder) {
    struct Case {
        int row, column, number;
    };
    // Rows and columns count from 1 with 16 cells to a row, so (2,5) is 16 + 5 = 21. Row 9, column
    // 17 and index 0 lie outside the grid and give 0.
    for (const Case c :
         {Case{1, 1, 1}, Case{1, 16, 16}, Case{2, 1, 17}, Case{2, 5, 21}, Case{7, 3, 99}, Case{7, 4, 100},
          Case{8, 16, 128}, Case{0, 3, 0}, Case{9, 1, 0}, Case{1, 0, 0}, Case{1, 17, 0}}) {
        EXPECT_EQ(EmoticonNumber(c.row, c.column), c.number) << c.row << "," << c.column;
    }
    // cell (7,3) is the last emoticon, (7,4) the first empty cell
    EXPECT_EQ(EmoticonNumber(7, 3), kEmoticonCount);
    EXPECT_GT(EmoticonNumber(7, 4), kEmoticonCount);
}

TEST(EmoticonGrid, CellsSitOnA23PixelPitch) {
    EXPECT_EQ(EmoticonCellPlace(1, 1).left, 3);
    EXPECT_EQ(EmoticonCellPlace(1, 1).top, 24);
    // Four columns right and one row down: 3 + 4 * 23 = 95, and 24 + 23 = 47.
    EXPECT_EQ(EmoticonCellPlace(2, 5).left, 95);
    EXPECT_EQ(EmoticonCellPlace(2, 5).top, 47);
    EXPECT_EQ(EmoticonCellPlace(8, 16).left, 348);
    EXPECT_EQ(EmoticonCellPlace(8, 16).top, 185);
}

TEST(EmoticonGrid, PreviewStandsAwayFromThePointer) {
    struct Case {
        int column, current, left;
    };
    // Columns 1, 2 and 4 give 302 and columns 13, 15 and 16 give 3; columns 5, 8 and 12 keep the
    // current side.
    for (const Case c :
         {Case{1, 3, 302}, Case{2, 3, 302}, Case{4, 302, 302}, Case{5, 3, 3}, Case{8, 302, 302},
          Case{8, 3, 3}, Case{12, 302, 302}, Case{13, 302, 3}, Case{15, 302, 3}, Case{16, 3, 3}}) {
        EXPECT_EQ(PreviewLeftFor(c.column, c.current), c.left) << c.column << " from " << c.current;
    }
    EXPECT_EQ(PreviewLeftAway(3), 302);
    EXPECT_EQ(PreviewLeftAway(302), 3);
}

TEST(ChatFolders, FilesUnderTheDataFolder) {
    const ChatFolders folders{"/data"};
    EXPECT_EQ(folders.SettingsFile(), "/data/liaotian/chatroom.ini");
    EXPECT_EQ(folders.Pictures(), "/data/liaotian/jpg");
    EXPECT_EQ(folders.EmoticonFile(7), "/data/liaotian/face/7.GIF");
    EXPECT_EQ(folders.EmoticonFile(99), "/data/liaotian/face/99.GIF");
}

}  // namespace
}  // namespace messaging
