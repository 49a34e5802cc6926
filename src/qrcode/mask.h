#pragma once
// Data masks and the penalty points by which the mask of a symbol is chosen.
#include "qrcode/byte_matrix.h"

namespace qrcode {

class 掩码辅助类 {
  public:
    static constexpr const char* kName = "掩码辅助类";

    // True when the data bit at (x, y) is inverted by the mask; a mask outside 0-7 is reported.
    static bool 取数据掩码位(int mask, int x, int y);

    // Runs of five or more cells of one colour: 3 for the fifth cell, 1 for each further one.
    static int rule1(const 字节矩阵类& matrix);
    // Every 2 x 2 square of one colour: 3.
    static int rule2(const 字节矩阵类& matrix);
    // 1011101 with four light cells on either side, all inside the matrix: 40 per cell and direction.
    static int rule3(const 字节矩阵类& matrix);
    // 10 for every full 5 % that the dark proportion lies away from 50 %.
    static int rule4(const 字节矩阵类& matrix);
    // Rule 1 along rows (horizontal) or along columns.
    static int rule1Direction(const 字节矩阵类& matrix, bool horizontal);
    // The sum of the four rules.
    static int penalty(const 字节矩阵类& matrix);
};

// Inline for the placement loops, which apply one mask to thousands of cells.
inline bool MaskInverts(int mask, int x, int y) {
    switch (mask) {
        case 0:
            return (x + y) % 2 == 0;
        case 1:
            return y % 2 == 0;
        case 2:
            return x % 3 == 0;
        case 3:
            return (x + y) % 3 == 0;
        case 4:
            return (y / 2 + x / 3) % 2 == 0;
        case 5:
            return (x * y % 2) + (x * y % 3) == 0;
        case 6:
            return ((x * y % 2) + (x * y % 3)) % 2 == 0;
        default:
            return ((x * y % 3) + ((x + y) % 2)) % 2 == 0;
    }
}

}  // namespace qrcode
