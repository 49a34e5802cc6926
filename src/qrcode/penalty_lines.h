#pragma once
// The penalty rules over whole lines of a matrix at a time. A line (a row or a column) is a set of
// N 64-bit words for its dark cells and one for its light cells; bit i of (line >> k) is cell i + k.
// Neither set holds cells outside the matrix, so a shifted pattern only matches where every cell it
// names lies inside, as the rules require.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qrcode::penalty {

// A portable bit count that stays inline where the target has no population-count instruction.
inline int BitCount(std::uint64_t x) {
#ifdef __POPCNT__
    return std::popcount(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
}

template <int N>
struct Line {
    std::uint64_t w[N] = {};

    void set(int i) { w[i >> 6] |= std::uint64_t{1} << (i & 63); }
    void clear(int i) { w[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
    int count() const {
        int n = 0;
        for (int i = 0; i < N; ++i) n += BitCount(w[i]);
        return n;
    }
    friend Line operator&(const Line& a, const Line& b) {
        Line r;
        for (int i = 0; i < N; ++i) r.w[i] = a.w[i] & b.w[i];
        return r;
    }
    friend Line operator|(const Line& a, const Line& b) {
        Line r;
        for (int i = 0; i < N; ++i) r.w[i] = a.w[i] | b.w[i];
        return r;
    }
    friend Line operator^(const Line& a, const Line& b) {
        Line r;
        for (int i = 0; i < N; ++i) r.w[i] = a.w[i] ^ b.w[i];
        return r;
    }
    Line operator~() const {
        Line r;
        for (int i = 0; i < N; ++i) r.w[i] = ~w[i];
        return r;
    }
    // Cell i of the result is cell i + k (k < 64).
    Line operator>>(int k) const {
        Line r;
        for (int i = 0; i < N; ++i) {
            r.w[i] = w[i] >> k;
            if (i + 1 < N && k > 0) r.w[i] |= w[i + 1] << (64 - k);
        }
        return r;
    }
    // Cell i of the result is cell i - k (k < 64).
    Line operator<<(int k) const {
        Line r;
        for (int i = N - 1; i >= 0; --i) {
            r.w[i] = w[i] << k;
            if (i > 0 && k > 0) r.w[i] |= w[i - 1] >> (64 - k);
        }
        return r;
    }
};

template <int N>
struct Lines {
    std::vector<Line<N>> dark;
    std::vector<Line<N>> light;
};

template <int N>
struct Planes {
    Lines<N> rows;
    Lines<N> columns;
};

template <int N>
Line<N> FiveInARow(const Line<N>& s) {
    return s & (s >> 1) & (s >> 2) & (s >> 3) & (s >> 4);
}

template <int N>
int Rule1(const Lines<N>& lines) {
    int penalty = 0;
    for (std::size_t i = 0; i < lines.dark.size(); ++i) {
        const Line<N> five = FiveInARow(lines.dark[i]) | FiveInARow(lines.light[i]);
        // A run of n >= 5 cells holds n - 4 such starts and scores n - 2: one per start plus 2 per run.
        const Line<N> runStarts = five & ~(five << 1);
        penalty += five.count() + 2 * runStarts.count();
    }
    return penalty;
}

template <int N>
int Rule2(const Lines<N>& rows) {
    int squares = 0;
    for (std::size_t y = 0; y + 1 < rows.dark.size(); ++y) {
        const Line<N> dark = rows.dark[y] & rows.dark[y + 1];
        const Line<N> light = rows.light[y] & rows.light[y + 1];
        squares += ((dark & (dark >> 1)) | (light & (light >> 1))).count();
    }
    return 3 * squares;
}

template <int N>
int Rule3(const Lines<N>& lines) {
    int found = 0;
    for (std::size_t i = 0; i < lines.dark.size(); ++i) {
        const Line<N>& d = lines.dark[i];
        const Line<N>& l = lines.light[i];
        const Line<N> pattern = d & (l >> 1) & (d >> 2) & (d >> 3) & (d >> 4) & (l >> 5) & (d >> 6);
        const Line<N> lightAfter = (l >> 7) & (l >> 8) & (l >> 9) & (l >> 10);
        const Line<N> lightBefore = (l << 1) & (l << 2) & (l << 3) & (l << 4);
        found += (pattern & (lightAfter | lightBefore)).count();
    }
    return 40 * found;
}

template <int N>
int Rule4(const Lines<N>& rows, int width) {
    int dark = 0;
    for (const Line<N>& d : rows.dark) dark += d.count();
    const long long cells = static_cast<long long>(width) * static_cast<long long>(rows.dark.size());
    // k = floor(|100 · dark / cells - 50| / 5), in integers so that no rounding creeps in.
    const long long deviation = std::llabs(100LL * dark - 50LL * cells);
    return 10 * static_cast<int>(deviation / (5LL * cells));
}

template <int N>
int Total(const Planes<N>& p) {
    return Rule1(p.rows) + Rule1(p.columns) + Rule2(p.rows) + Rule3(p.rows) + Rule3(p.columns) +
           Rule4(p.rows, static_cast<int>(p.columns.dark.size()));
}

// Lines of the cells equal to value (rows and columns), for a row-major matrix of w x h bytes.
template <int N>
void Collect(const std::uint8_t* cells, int w, int h, std::uint8_t value, std::vector<Line<N>>& rows,
             std::vector<Line<N>>& columns) {
    rows.assign(h, Line<N>());
    columns.assign(w, Line<N>());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, ++cells) {
            if (*cells == value) {
                rows[y].set(x);
                columns[x].set(y);
            }
        }
    }
}

template <int N>
Planes<N> PlanesOf(const std::uint8_t* cells, int w, int h) {
    Planes<N> p;
    Collect<N>(cells, w, h, 1, p.rows.dark, p.columns.dark);
    Collect<N>(cells, w, h, 0, p.rows.light, p.columns.light);
    return p;
}

}  // namespace qrcode::penalty
