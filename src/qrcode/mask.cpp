#include "qrcode/mask.h"

#include <bitset>
#include <cstdlib>
#include <vector>

#include "qrcode/report.h"

namespace qrcode {
namespace {

// Rows and columns as bit sets of dark and light cells, so that each rule looks at a whole line at a
// time. Bit i of (line >> k) is cell i + k; neither set holds cells outside the matrix, so shifted
// patterns only match where every cell they name lies inside.
constexpr int kMaxDimension = 177;
using Line = std::bitset<kMaxDimension>;

struct Lines {
    std::vector<Line> dark;
    std::vector<Line> light;
};

struct Planes {
    Lines rows;
    Lines columns;
    int darkCells = 0;
    int cells = 0;
};

Planes MakePlanes(const 字节矩阵类& matrix) {
    const int w = matrix.width();
    const int h = matrix.height();
    Planes p;
    p.rows.dark.assign(h, Line());
    p.rows.light.assign(h, Line());
    p.columns.dark.assign(w, Line());
    p.columns.light.assign(w, Line());
    const std::uint8_t* cell = matrix.cells().data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, ++cell) {
            if (*cell == 1) {
                p.rows.dark[y].set(x);
                p.columns.dark[x].set(y);
            } else if (*cell == 0) {
                p.rows.light[y].set(x);
                p.columns.light[x].set(y);
            }
        }
    }
    for (const Line& d : p.rows.dark) p.darkCells += static_cast<int>(d.count());
    p.cells = w * h;
    return p;
}

// Cells that start five in a row of one colour.
Line FiveInARow(const Line& s) {
    return s & (s >> 1) & (s >> 2) & (s >> 3) & (s >> 4);
}

int Rule1(const Lines& lines) {
    int penalty = 0;
    for (std::size_t i = 0; i < lines.dark.size(); ++i) {
        const Line five = FiveInARow(lines.dark[i]) | FiveInARow(lines.light[i]);
        // A run of n >= 5 cells holds n - 4 such starts and scores n - 2: one per start plus 2 per run.
        const Line runStarts = five & ~(five << 1);
        penalty += static_cast<int>(five.count() + 2 * runStarts.count());
    }
    return penalty;
}

int Rule2(const Lines& rows) {
    int squares = 0;
    for (std::size_t y = 0; y + 1 < rows.dark.size(); ++y) {
        const Line dark = rows.dark[y] & rows.dark[y + 1];
        const Line light = rows.light[y] & rows.light[y + 1];
        squares += static_cast<int>(((dark & (dark >> 1)) | (light & (light >> 1))).count());
    }
    return 3 * squares;
}

int Rule3(const Lines& lines) {
    int found = 0;
    for (std::size_t i = 0; i < lines.dark.size(); ++i) {
        const Line& d = lines.dark[i];
        const Line& l = lines.light[i];
        const Line pattern = d & (l >> 1) & (d >> 2) & (d >> 3) & (d >> 4) & (l >> 5) & (d >> 6);
        const Line lightAfter = (l >> 7) & (l >> 8) & (l >> 9) & (l >> 10);
        const Line lightBefore = (l << 1) & (l << 2) & (l << 3) & (l << 4);
        found += static_cast<int>((pattern & (lightAfter | lightBefore)).count());
    }
    return 40 * found;
}

int Rule4(const Planes& p) {
    // k = floor(|100 · dark / cells - 50| / 5), in integers so that no rounding creeps in.
    const long long deviation = std::llabs(100LL * p.darkCells - 50LL * p.cells);
    return 10 * static_cast<int>(deviation / (5LL * p.cells));
}

}  // namespace

bool 掩码辅助类::取数据掩码位(int mask, int x, int y) {
    if (mask < 0 || mask > 7) Report(kName, "取数据掩码位", "掩图无效。");
    return MaskInverts(mask, x, y);
}

int 掩码辅助类::rule1Direction(const 字节矩阵类& matrix, bool horizontal) {
    const Planes p = MakePlanes(matrix);
    return Rule1(horizontal ? p.rows : p.columns);
}

int 掩码辅助类::rule1(const 字节矩阵类& matrix) {
    const Planes p = MakePlanes(matrix);
    return Rule1(p.rows) + Rule1(p.columns);
}

int 掩码辅助类::rule2(const 字节矩阵类& matrix) {
    return Rule2(MakePlanes(matrix).rows);
}

int 掩码辅助类::rule3(const 字节矩阵类& matrix) {
    const Planes p = MakePlanes(matrix);
    return Rule3(p.rows) + Rule3(p.columns);
}

int 掩码辅助类::rule4(const 字节矩阵类& matrix) {
    return Rule4(MakePlanes(matrix));
}

int 掩码辅助类::penalty(const 字节矩阵类& matrix) {
    const Planes p = MakePlanes(matrix);
    return Rule1(p.rows) + Rule1(p.columns) + Rule2(p.rows) + Rule3(p.rows) + Rule3(p.columns) + Rule4(p);
}

}  // namespace qrcode
