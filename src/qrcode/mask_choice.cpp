/*
 * Picks the mask by scoring eight trial symbols built from bit lines. The base symbol is split
 * once into fixed lines and data lines; each trial then combines these with precomputed mask
 * lines, gets its own format bits and is scored. Rows and columns hold the same cells twice, so
 * each change has to reach both. The mask lines are built on first use and shared by later calls.
 */
#include "qrcode/mask_choice.h"

#include <array>
#include <climits>

#include "qrcode/bit_vector.h"
#include "qrcode/mask.h"
#include "qrcode/matrix_builder.h"
#include "qrcode/penalty_lines.h"

namespace qrcode {
namespace {

using penalty::Line;
using penalty::Planes;

// Every mask repeats every 12 rows and every 6 columns, so 12 row lines and 6 column lines per mask
// hold it for any symbol: rows[m][y % 12] has the inverted cells of row y, columns[m][x % 6] those of
// column x.
struct MaskLines {
    std::array<std::array<Line<3>, 12>, 8> rows;
    std::array<std::array<Line<3>, 6>, 8> columns;
};

const MaskLines& Masks() {
    static const MaskLines lines = [] {
        MaskLines m{};
        for (int mask = 0; mask < 8; ++mask) {
            // Fills all 192 bits of three words, past the edge of a symbol; the data lines cut off
            // the surplus later.
            for (int i = 0; i < 192; ++i) {
                for (int y = 0; y < 12; ++y) {
                    if (MaskInverts(mask, i, y)) m.rows[mask][y].set(i);
                }
                for (int x = 0; x < 6; ++x) {
                    if (MaskInverts(mask, x, i)) m.columns[mask][x].set(i);
                }
            }
        }
        return m;
    }();
    return lines;
}

// Keeps the first N words, cells 0 to 64N - 1, so the shared three-word mask lines serve narrower
// symbols too.
template <int N>
Line<N> Narrow(const Line<3>& line) {
    Line<N> r;
    for (int i = 0; i < N; ++i) r.w[i] = line.w[i];
    return r;
}

// The lines of dark and light cells after masking: fixed cells plus the data cells.
template <int N>
void Assemble(const penalty::Lines<N>& fixed, const std::vector<Line<N>>& data,
              const std::vector<Line<N>>& values, const Line<3>* maskLines, int period,
              penalty::Lines<N>& out) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        // A data bit of 1 under an inverting mask cell becomes 0, so light. The AND with the data
        // cells drops mask bits that fall on function patterns or outside the matrix.
        const Line<N> dark = (values[i] ^ Narrow<N>(maskLines[i % period])) & data[i];
        out.dark[i] = fixed.dark[i] | dark;
        // The complement also sets bits outside the data cells, so it has to be limited to them
        // again.
        out.light[i] = fixed.light[i] | (data[i] & ~dark);
    }
}

// The base already carries some mask's format bits, so setting one colour must also clear the
// other; otherwise a cell would count as both dark and light.
template <int N>
void PutFormatCell(Planes<N>& p, int x, int y, int bit) {
    if (bit) {
        p.rows.dark[y].set(x), p.columns.dark[x].set(y), p.rows.light[y].clear(x),
            p.columns.light[x].clear(y);
    } else {
        p.rows.light[y].set(x), p.columns.light[x].set(y), p.rows.dark[y].clear(x),
            p.columns.dark[x].clear(y);
    }
}

template <int N>
int Lowest(const 字节矩阵类& base, const std::vector<int>& order, const std::vector<std::uint8_t>& bits,
           const 容错级别类& level) {
    const int w = base.width();
    const int h = base.height();
    const Planes<N> fixed = penalty::PlanesOf<N>(base.cells().data(), w, h);
    // The data cells, and the unmasked data bits in them.
    std::vector<Line<N>> dataRows, dataColumns, valueRows, valueColumns;
    penalty::Collect<N>(base.cells().data(), w, h, 字节矩阵类::kEmpty, dataRows, dataColumns);
    std::vector<std::uint8_t> values(base.cells().size(), 0);
    // Spreads the bits from placement order to matrix positions; bits needs at least as many
    // entries as order.
    for (std::size_t k = 0; k < order.size(); ++k) values[order[k]] = bits[k];
    penalty::Collect<N>(values.data(), w, h, 1, valueRows, valueColumns);
    const MaskLines& masks = Masks();
    // The copy gives the trial lines their sizes, which Assemble relies on, as it writes by index.
    Planes<N> trial = fixed;
    int best = -1;
    int lowest = INT_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        // Rebuilds each line from the fixed cells, so no format bit of the previous trial
        // survives.
        Assemble<N>(fixed.rows, dataRows, valueRows, masks.rows[mask].data(), 12, trial.rows);
        Assemble<N>(fixed.columns, dataColumns, valueColumns, masks.columns[mask].data(), 6, trial.columns);
        位向量类 format;
        矩阵应用类::标记类型信息位(level, mask, format);
        for (int i = 0; i < 15; ++i) {
            for (const auto& [x, y] : 矩阵应用类::formatCells(i, w, h))
                PutFormatCell(trial, x, y, format.取位值(14 - i));
        }
        const int penalty = penalty::Total(trial);
        if (penalty < lowest) {
            lowest = penalty;
            best = mask;
        }
    }
    return best;
}

}  // namespace

int LowestPenaltyMask(const 字节矩阵类& base, const std::vector<int>& order,
                      const std::vector<std::uint8_t>& bits, const 容错级别类& level) {
    // As few words per line as the symbol needs.
    if (base.width() <= 64) return Lowest<1>(base, order, bits, level);
    // At 17 + 4v cells a side, versions up to 11 (61 cells) fit one word and versions 12 to 27 (65
    // to 125 cells) fit two.
    if (base.width() <= 128) return Lowest<2>(base, order, bits, level);
    return Lowest<3>(base, order, bits, level);
}

}  // namespace qrcode
