/*
 * Prepares the module for each QR test and supplies independent yardsticks to compare its results
 * with. The fixture swaps in a report handler that throws and puts the old one back afterwards, so
 * a reported error leaves the tested call as an exception. A small BMP reader turns a file back
 * into pixels, and the penalty rules are recomputed cell by cell from simple helpers, slow but
 * easy to check by eye.
 */
#include "support.h"

#include <cmath>
#include <cstdlib>

#include "qrcode/gbk.h"
#include "qrcode/qrcode.h"

namespace qrtest {

void QrTest::SetUp() {
    qrcode::Initialise();
    // The returned handler must be kept, because TearDown restores it; otherwise the throwing
    // handler would outlive the test.
    previous_ = qrcode::SetReportHandler([](const qrcode::ErrorInfo& info) { throw Reported(info); });
}

void QrTest::TearDown() {
    qrcode::SetReportHandler(previous_);
}

const qrcode::容错级别类& Level(char letter) {
    for (const auto& level : qrcode::SharedTables().levels) {
        // The comparison is case-sensitive. The result refers to an entry of the shared tables,
        // not to a copy.
        if (level.letter()[0] == letter) return level;
    }
    throw std::invalid_argument("level");
}

namespace {
std::uint32_t Le(const std::vector<std::uint8_t>& f, std::size_t at, int n) {
    std::uint32_t v = 0;
    // Starts at the highest byte, so the bytes 36 00 00 00 (hex) give 54. There is no bounds
    // check; the caller makes sure that at + n stays inside the file.
    for (int i = n - 1; i >= 0; --i) v = v << 8 | f[at + i];
    return v;
}
}  // namespace

std::optional<Picture> ReadBmp(const std::vector<std::uint8_t>& f) {
    // The size test has to come first, as it makes every header read below stay inside the vector.
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M' || Le(f, 2, 4) != f.size()) return std::nullopt;
    if (Le(f, 14, 4) != 40 || Le(f, 26, 2) != 1 || Le(f, 28, 2) != 24 || Le(f, 30, 4) != 0)
        return std::nullopt;
    Picture p;
    p.width = static_cast<int>(Le(f, 18, 4));
    p.height = static_cast<int>(Le(f, 22, 4));
    const std::size_t offset = Le(f, 10, 4);
    // Rounds a row up to a multiple of 4 bytes: a width of 33 gives 99, stored as 100.
    const std::size_t stride = (static_cast<std::size_t>(p.width) * 3 + 3) / 4 * 4;
    if (p.width <= 0 || p.height <= 0 || offset + stride * p.height != f.size()) return std::nullopt;
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* row = f.data() + offset + (p.height - 1 - y) * stride;  // bottom-up
        for (int x = 0; x < p.width; ++x) {
            p.rgb.insert(p.rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
        }
    }
    return p;
}

namespace {

int Rule1Line(const qrcode::字节矩阵类& m, bool horizontal) {
    int penalty = 0;
    const int outer = horizontal ? m.height() : m.width();
    const int inner = horizontal ? m.width() : m.height();
    for (int i = 0; i < outer; ++i) {
        int run = 0;
        // No cell holds -1, so the first cell of a line always starts a new run.
        int previous = -1;
        for (int j = 0; j < inner; ++j) {
            const int v = horizontal ? m.get(j, i) : m.get(i, j);
            run = v == previous ? run + 1 : 1;
            previous = v;
            // A run scores 3 when it reaches five cells and 1 for each further cell, so seven
            // equal cells cost 3 + 1 + 1 = 5.
            if (run == 5) penalty += 3;
            if (run > 5) penalty += 1;
        }
    }
    return penalty;
}

bool Is(const qrcode::字节矩阵类& m, int x, int y, int v) {
    // Cells outside the matrix match neither value, so the border does not count as light for the
    // finder rule.
    return x >= 0 && y >= 0 && x < m.width() && y < m.height() && m.get(x, y) == v;
}

bool Finder(const qrcode::字节矩阵类& m, int x, int y, int dx, int dy) {
    static constexpr int kPattern[7] = {1, 0, 1, 1, 1, 0, 1};
    for (int k = 0; k < 7; ++k) {
        if (!Is(m, x + k * dx, y + k * dy, kPattern[k])) return false;
    }
    bool after = true;
    bool before = true;
    for (int k = 1; k <= 4; ++k) {
        after = after && Is(m, x + (6 + k) * dx, y + (6 + k) * dy, 0);
        before = before && Is(m, x - k * dx, y - k * dy, 0);
    }
    // Four light cells on either side are enough, and a pattern with both sides light still scores
    // once.
    return after || before;
}

}  // namespace

int ReferenceRule3(const qrcode::字节矩阵类& m) {
    int penalty = 0;
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            if (Finder(m, x, y, 1, 0)) penalty += 40;
            if (Finder(m, x, y, 0, 1)) penalty += 40;
        }
    }
    return penalty;
}

int ReferencePenalty(const qrcode::字节矩阵类& m) {
    int rule2 = 0;
    for (int y = 0; y + 1 < m.height(); ++y) {
        for (int x = 0; x + 1 < m.width(); ++x) {
            const int v = m.get(x, y);
            // Blocks may overlap: a 3 by 3 area of one colour holds four of them and costs 12.
            if (m.get(x + 1, y) == v && m.get(x, y + 1) == v && m.get(x + 1, y + 1) == v) rule2 += 3;
        }
    }
    int dark = 0;
    for (std::uint8_t c : m.cells()) dark += c == 1;
    const double p = dark * 100.0 / static_cast<double>(m.cells().size());
    const int rule4 = 10 * static_cast<int>(std::floor(std::abs(p - 50) / 5));
    return Rule1Line(m, true) + Rule1Line(m, false) + rule2 + ReferenceRule3(m) + rule4;
}

std::string Gbk(const std::string& utf8) {
    return qrcode::Utf8ToGbk(utf8).value();
}

}  // namespace qrtest
