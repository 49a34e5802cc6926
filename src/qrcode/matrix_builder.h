#pragma once
// Draws a symbol: function patterns, format and version information, and the data bits.
#include <array>
#include <utility>
#include <vector>

#include "qrcode/bit_vector.h"
#include "qrcode/byte_matrix.h"
#include "qrcode/tables.h"

namespace qrcode {

class 矩阵应用类 {
  public:
    static constexpr const char* kName = "矩阵应用类";

    // The whole symbol for a version, level and mask (0-7, or -1 to leave the data unmasked).
    static void buildMatrix(const 位向量类& finalBits, const 容错级别类& level, int version, int mask,
                            字节矩阵类& matrix);
    // Every cell empty.
    static void clearMatrix(字节矩阵类& matrix) { matrix.fill(字节矩阵类::kEmpty); }
    // Finders, separators, dark module, alignment and timing patterns.
    static void embedBasicPatterns(int version, 字节矩阵类& matrix);
    static void embedFindersAndSeparators(字节矩阵类& matrix);
    static bool isEmpty(int value) { return value == 字节矩阵类::kEmpty; }
    static bool isValidValue(int value) { return value == 0 || value == 1 || value == 字节矩阵类::kEmpty; }

    static void 插入位置探测图(int x, int y, 字节矩阵类& matrix);
    static void 左下角插入黑点(字节矩阵类& matrix);
    static void embedAlignmentPatterns(int version, 字节矩阵类& matrix);
    static void 插入方位调整标识(int x, int y, 字节矩阵类& matrix);
    static void 插入定位基线(字节矩阵类& matrix);
    static int significantBits(unsigned value);
    static int bchCode(int value, int polynomial);
    // The 15 format bits of a level and mask.
    static void 标记类型信息位(const 容错级别类& level, int mask, 位向量类& bits);
    static void embedFormatInfo(const 容错级别类& level, int mask, 字节矩阵类& matrix);
    // The two cells (x, y) of format bit i (0-14, counted from the vector's last bit).
    static std::array<std::pair<int, int>, 2> formatCells(int i, int width, int height);
    // The 18 version bits of a version.
    static void 标记版本信息位(int version, 位向量类& bits);
    static void embedVersionInfo(int version, 字节矩阵类& matrix);
    // Places the final bits in the empty cells, in the standard's order.
    static void 插入数据信息位(const 位向量类& finalBits, int mask, 字节矩阵类& matrix);
    static void 插入水平分割图(int x, int y, 字节矩阵类& matrix);
    static void 插入垂直分割图(int x, int y, 字节矩阵类& matrix);

    // The empty cells in data placement order, as indexes into the matrix's cells.
    static std::vector<int> dataCellOrder(const 字节矩阵类& matrix);
    // Reports when fewer cells than final bits are there.
    static void checkDataFits(int cells, int bits);
    // The alignment pattern centre coordinates of a version, -1 after the last.
    static const std::array<int, 7>& alignmentCentres(int version);
};

}  // namespace qrcode
