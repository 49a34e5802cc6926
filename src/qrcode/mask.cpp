/*
 * Scores a symbol by the four penalty rules and answers whether a mask inverts a given cell. Each
 * scoring call first turns the byte matrix into bit lines of dark (1) and light (0) cells, and
 * cells with other values count in neither. Separate rule calls repeat that conversion; penalty
 * does it once.
 */
#include "qrcode/mask.h"

#include "qrcode/penalty_lines.h"
#include "qrcode/report.h"

namespace qrcode {
namespace {

using penalty::Planes;

// Up to 177 cells a line: three words.
Planes<3> PlanesOf(const 字节矩阵类& m) {
    return penalty::PlanesOf<3>(m.cells().data(), m.width(), m.height());
}

}  // namespace

bool 掩码辅助类::取数据掩码位(int mask, int x, int y) {
    if (mask < 0 || mask > 7) Report(kName, "取数据掩码位", "掩图无效。");
    return MaskInverts(mask, x, y);
}

int 掩码辅助类::rule1Direction(const 字节矩阵类& matrix, bool horizontal) {
    const Planes<3> p = PlanesOf(matrix);
    return penalty::Rule1(horizontal ? p.rows : p.columns);
}

int 掩码辅助类::rule1(const 字节矩阵类& matrix) {
    const Planes<3> p = PlanesOf(matrix);
    return penalty::Rule1(p.rows) + penalty::Rule1(p.columns);
}

// Rows are enough here, because each row is compared with the next.
int 掩码辅助类::rule2(const 字节矩阵类& matrix) {
    return penalty::Rule2(PlanesOf(matrix).rows);
}

int 掩码辅助类::rule3(const 字节矩阵类& matrix) {
    const Planes<3> p = PlanesOf(matrix);
    return penalty::Rule3(p.rows) + penalty::Rule3(p.columns);
}

int 掩码辅助类::rule4(const 字节矩阵类& matrix) {
    return penalty::Rule4(PlanesOf(matrix).rows, matrix.width());
}

int 掩码辅助类::penalty(const 字节矩阵类& matrix) {
    return penalty::Total(PlanesOf(matrix));
}

}  // namespace qrcode
