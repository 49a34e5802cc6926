/*
 * Draws a symbol into a byte matrix in which a special empty value marks the cells still free.
 * Function patterns come first, then format and version bits, and the data last, since the data
 * walk fills whatever is still empty. A function cell left unset before that walk would thus take
 * a data bit and shift all later ones. The format bits and their cells are also available
 * separately, so that trial symbols can be given the same ones.
 */
#include "qrcode/matrix_builder.h"

#include <algorithm>
#include <array>
#include <bit>

#include "qrcode/mask.h"
#include "qrcode/report.h"

namespace qrcode {
namespace {

using std::to_string;

constexpr std::uint8_t kFinder[7][7] = {
    {1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 1}, {1, 0, 1, 1, 1, 0, 1}, {1, 0, 1, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 0, 1}, {1, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1},
};
constexpr std::uint8_t kAlignment[5][5] = {
    {1, 1, 1, 1, 1}, {1, 0, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 0, 1}, {1, 1, 1, 1, 1},
};
// Pairs of x and y around the top left finder, for format bits 0 to 14. The path skips (8, 6) and
// (6, 8), which belong to the timing patterns.
constexpr int kFormatCells[15][2] = {
    {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
    {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
};
// Eleven bits long, so the division leaves a remainder of ten check bits.
constexpr int kFormatPolynomial = 0x537;
// Combined by XOR with the 15 format bits, so that level bits 0 with mask 0 do not give an
// all-light strip.
constexpr int kFormatMask = 0x5412;
// Thirteen bits long, which leaves twelve check bits.
constexpr int kVersionPolynomial = 0x1F25;

// The standard's alignment pattern centres: 6, then evenly spaced (by an even step) up to
// dimension - 7; version 32 is the one exception to the spacing rule.
std::array<std::array<int, 7>, 40> BuildAlignmentCentres() {
    std::array<std::array<int, 7>, 40> table{};
    for (int v = 1; v <= 40; ++v) {
        std::array<int, 7>& row = table[v - 1];
        row.fill(-1);
        if (v == 1) continue;
        const int count = v / 7 + 2;
        // For version 7, count is 3 and step is 35 / 4 * 2 = 16. From 45 - 7 = 38 downwards this
        // gives 38 and 22, and with the fixed 6 the row is 6, 22, 38.
        const int step = v == 32 ? 26 : (v * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
        row[0] = 6;
        // Filled from the far end, so that any uneven gap falls between the first two centres, as
        // in version 15 with 6, 26, 48, 70.
        for (int i = count - 1, pos = 17 + 4 * v - 7; i >= 1; --i, pos -= step) row[i] = pos;
    }
    return table;
}

}  // namespace

// The version must be 1 to 40, as it is used as an index without a check. The table is built on
// the first call.
const std::array<int, 7>& 矩阵应用类::alignmentCentres(int version) {
    static const auto table = BuildAlignmentCentres();
    return table[version - 1];
}

void 矩阵应用类::buildMatrix(const 位向量类& finalBits, const 容错级别类& level, int version, int mask,
                             字节矩阵类& matrix) {
    clearMatrix(matrix);
    embedBasicPatterns(version, matrix);
    embedFormatInfo(level, mask, matrix);
    embedVersionInfo(version, matrix);
    插入数据信息位(finalBits, mask, matrix);
}

void 矩阵应用类::embedBasicPatterns(int version, 字节矩阵类& matrix) {
    embedFindersAndSeparators(matrix);
    左下角插入黑点(matrix);
    // Has to follow the finders, whose filled cells tell which centres to skip, and precede the
    // timing patterns, whose cells would make centres on row or column 6 look occupied.
    embedAlignmentPatterns(version, matrix);
    插入定位基线(matrix);
}

// The horizontal strips are 8 cells long and include the corner, the vertical ones 7, so no two
// pieces overlap and the emptiness checks pass on a cleared matrix. Width and height are used
// interchangeably, which requires a square matrix.
void 矩阵应用类::embedFindersAndSeparators(字节矩阵类& matrix) {
    const int w = matrix.width();
    const int h = matrix.height();
    插入位置探测图(0, 0, matrix);
    插入位置探测图(w - 7, 0, matrix);
    插入位置探测图(0, w - 7, matrix);
    插入水平分割图(0, 7, matrix);
    插入水平分割图(w - 8, 7, matrix);
    插入水平分割图(0, w - 8, matrix);
    插入垂直分割图(7, 0, matrix);
    插入垂直分割图(h - 8, 0, matrix);
    插入垂直分割图(7, h - 7, matrix);
}

void 矩阵应用类::插入位置探测图(int x, int y, 字节矩阵类& matrix) {
    for (int dy = 0; dy < 7; ++dy) {
        for (int dx = 0; dx < 7; ++dx) {
            if (!isEmpty(matrix.get(x + dx, y + dy))) {
                Report(kName, "插入位置探测图",
                       "方位检测标识异常，当前位置有空值。当前行索引：" + to_string(dx + 1) + "；列索引：" +
                           to_string(dy + 1));
            }
            matrix.set(x + dx, y + dy, kFinder[dy][dx]);
        }
    }
}

// This cell lies just above the lower format bits in column 8 and is dark in any symbol; a 0 found
// there is reported.
void 矩阵应用类::左下角插入黑点(字节矩阵类& matrix) {
    const int y = matrix.height() - 8;
    if (matrix.get(8, y) == 0) Report(kName, "左下角插入黑点", "空值");
    matrix.set(8, y, 1);
}

void 矩阵应用类::embedAlignmentPatterns(int version, 字节矩阵类& matrix) {
    if (version < 2) return;
    const std::array<int, 7>& centres = alignmentCentres(version);
    for (int y : centres) {
        for (int x : centres) {
            // Centres inside a finder pattern or separator are skipped by the emptiness test.
            if (x == -1 || y == -1 || !isEmpty(matrix.get(x, y))) continue;
            插入方位调整标识(x - 2, y - 2, matrix);
        }
    }
}

void 矩阵应用类::插入方位调整标识(int x, int y, 字节矩阵类& matrix) {
    for (int dy = 0; dy < 5; ++dy) {
        for (int dx = 0; dx < 5; ++dx) {
            if (!isEmpty(matrix.get(x + dx, y + dy))) Report(kName, "插入方位调整标识", "值为空");
            matrix.set(x + dx, y + dy, kAlignment[dy][dx]);
        }
    }
}

// Even positions are dark, starting with 8. Alignment patterns centred on row or column 6 have the
// same alternation along that line, so their cells are left alone.
void 矩阵应用类::插入定位基线(字节矩阵类& matrix) {
    for (int i = 8; i < matrix.width() - 8; ++i) {
        const std::uint8_t bit = (i + 1) % 2;
        for (auto [x, y] : {std::pair{i, 6}, std::pair{6, i}}) {
            const int value = matrix.get(x, y);
            if (!isValidValue(value)) Report(kName, "插入定位基线", "无效值");
            if (isEmpty(value)) matrix.set(x, y, bit);
        }
    }
}

// Gives 0 for 0, which lets the loop in bchCode end when the remainder vanishes.
int 矩阵应用类::significantBits(unsigned value) {
    return std::bit_width(value);
}

// Polynomial division over single bits, returning the remainder. The value is shifted to make room
// for the check bits, then the polynomial is XORed in under the highest set bit until the rest is
// shorter than it. Value 1 with 0x537 becomes 0x400, and 0x400 ^ 0x537 = 0x137 has 9 bits, so it
// is the result.
int 矩阵应用类::bchCode(int value, int polynomial) {
    const int n = significantBits(static_cast<unsigned>(polynomial));
    value <<= n - 1;
    while (significantBits(static_cast<unsigned>(value)) >= n) {
        value ^= polynomial << (significantBits(static_cast<unsigned>(value)) - n);
    }
    return value;
}

// Expects an empty vector, since bits already in it would break the final length check. Level bits
// 0 with mask 1 give value 1 and check bits 0x137, together 0x537, and after the XOR 0x5125.
void 矩阵应用类::标记类型信息位(const 容错级别类& level, int mask, 位向量类& bits) {
    if (mask < 0 || mask > 7) Report(kName, "标记类型信息位", "掩图无效");
    const int value = level.bits() << 3 | mask;
    bits.appendBits(value, 5);
    bits.appendBits(bchCode(value, kFormatPolynomial), 10);
    位向量类 maskBits;
    maskBits.appendBits(kFormatMask, 15);
    bits.异或(maskBits);
    if (bits.sizeInBits() != 15) Report(kName, "标记类型信息位", "位向量长度不对。");
}

// The second copy is split: bits 0 to 7 run left from the right edge along row 8, bits 8 to 14 run
// down column 8 to the bottom. With 21 cells a side, bit 7 lies at (13, 8), bit 8 at (8, 14).
std::array<std::pair<int, int>, 2> 矩阵应用类::formatCells(int i, int width, int height) {
    const std::pair<int, int> first{kFormatCells[i][0], kFormatCells[i][1]};
    return {first, i < 8 ? std::pair{width - 1 - i, 8} : std::pair{8, height - 7 + (i - 8)}};
}

void 矩阵应用类::embedFormatInfo(const 容错级别类& level, int mask, 字节矩阵类& matrix) {
    位向量类 bits;
    标记类型信息位(level, mask, bits);
    for (int i = 0; i < 15; ++i) {
        // The vector's last bit goes first.
        const auto bit = static_cast<std::uint8_t>(bits.取位值(14 - i));
        for (const auto& [x, y] : formatCells(i, matrix.width(), matrix.height())) matrix.set(x, y, bit);
    }
}

// For version 7 the shifted value 0x7000 ^ (0x1F25 << 2) leaves 0xC94, so the vector holds 000111
// followed by 110010010100.
void 矩阵应用类::标记版本信息位(int version, 位向量类& bits) {
    bits.appendBits(version, 6);
    bits.appendBits(bchCode(version, kVersionPolynomial), 12);
    if (bits.sizeInBits() != 18) Report(kName, "标记版本信息位", "版本信息不为18位");
}

void 矩阵应用类::embedVersionInfo(int version, 字节矩阵类& matrix) {
    if (version < 7) return;
    位向量类 bits;
    标记版本信息位(version, bits);
    const int h = matrix.height();
    int index = 17;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The last bit goes first. Both copies, a 6 x 3 block above the lower left finder and
            // its mirror image beside the upper right one, take the same bit.
            const auto bit = static_cast<std::uint8_t>(bits.取位值(index--));
            matrix.set(i, h - 11 + j, bit);
            matrix.set(h - 11 + j, i, bit);
        }
    }
}

namespace {

// Calls f(x, y, index) for the empty cells of the matrix in data placement order: two columns at a
// time from the right, upwards first, turning at the edges.
template <typename F>
void ForEachDataCell(const 字节矩阵类& matrix, F f) {
    const int w = matrix.width();
    const int h = matrix.height();
    const std::uint8_t* cells = matrix.cells().data();
    int direction = -1;
    int y = h - 1;
    for (int x = w - 1; x > 0; x -= 2) {
        if (x == 6) x = 5;  // the vertical timing pattern's column holds no data
        for (; y >= 0 && y < h; y += direction) {
            const int row = y * w;
            if (矩阵应用类::isEmpty(cells[row + x])) f(x, y, row + x);
            if (矩阵应用类::isEmpty(cells[row + x - 1])) f(x - 1, y, row + x - 1);
        }
        // The inner loop ends one row outside the matrix, so after reversing, one step brings y
        // back to the edge row for the next column pair.
        direction = -direction;
        y += direction;
    }
}

}  // namespace

// Uses the same walk as the data placement, so entry k is the cell that receives bit k. It must
// run before the data is placed, when those cells are still empty.
std::vector<int> 矩阵应用类::dataCellOrder(const 字节矩阵类& matrix) {
    std::vector<int> order;
    order.reserve(matrix.cells().size());
    ForEachDataCell(matrix, [&](int, int, int index) { order.push_back(index); });
    return order;
}

void 矩阵应用类::checkDataFits(int cells, int bits) {
    if (bits > cells) {
        Report(kName, "插入数据信息位",
               "数据位未被全部填充，n：" + to_string(cells) + "；位向量大小：" + to_string(bits));
    }
}

void 矩阵应用类::插入数据信息位(const 位向量类& finalBits, int mask, 字节矩阵类& matrix) {
    // The check matters because MaskInverts handles any number outside 0-6 as mask 7.
    if (mask != -1) 掩码辅助类::取数据掩码位(mask, 0, 0);  // reports a mask outside 0-7
    const int n = finalBits.sizeInBits();
    const std::uint8_t* bytes = finalBits.bytes().data();
    std::uint8_t* cells = matrix.cells().data();
    int placed = 0;
    // Bits are read from the highest of each byte down: bit 10 is in byte 1, shifted right by 5.
    // Filling cells during the walk does not disturb it, as no cell is visited twice.
    ForEachDataCell(matrix, [&](int x, int y, int index) {
        // After the final bits, the remaining cells take 0.
        int bit = placed < n ? (bytes[placed >> 3] >> (7 - (placed & 7))) & 1 : 0;
        if (mask != -1 && MaskInverts(mask, x, y)) bit ^= 1;
        cells[index] = static_cast<std::uint8_t>(bit);
        ++placed;
    });
    // The number of free cells is known only after the walk, so the matrix is already filled when
    // an overflow is reported.
    checkDataFits(placed, n);
}

void 矩阵应用类::插入水平分割图(int x, int y, 字节矩阵类& matrix) {
    for (int i = 0; i < 8; ++i) {
        if (!isEmpty(matrix.get(x + i, y))) {
            Report(kName, "插入水平分割图",
                   "矩阵当前操作位数据不为空。i：" + to_string(i + 1) + "；x：" + to_string(x) + "；y：" +
                       to_string(y));
        }
        matrix.set(x + i, y, 0);
    }
}

void 矩阵应用类::插入垂直分割图(int x, int y, 字节矩阵类& matrix) {
    for (int i = 0; i < 7; ++i) {
        if (!isEmpty(matrix.get(x, y + i))) {
            Report(kName, "插入垂直分割图",
                   "矩阵当前操作位数据不为空。i：" + to_string(i + 1) + "；x：" + to_string(x) + "；y：" +
                       to_string(y));
        }
        matrix.set(x, y + i, 0);
    }
}

}  // namespace qrcode
