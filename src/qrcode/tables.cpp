#include "qrcode/tables.h"

#include <numeric>

namespace qrcode {
namespace {

// The standard's error correction characteristics, per level (L, M, Q, H) and version 1-40:
// error-correction codewords per block, and number of blocks.
constexpr int kEcPerBlock[4][40] = {
    {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
constexpr int kNumBlocks[4][40] = {
    {1, 1, 1, 1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Codewords of a version: the modules left for data and error correction after the function
// patterns, format and version information, in whole bytes.
constexpr int TotalCodewords(int version) {
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int align = version / 7 + 2;
        modules -= (25 * align - 10) * align - 55;
        if (version >= 7) modules -= 36;
    }
    return modules / 8;
}

// The standard's block groups: the short blocks first, long blocks one data codeword longer.
容错块组类 BlockSet(int version, int level) {
    const int ec = kEcPerBlock[level][version - 1];
    const int blocks = kNumBlocks[level][version - 1];
    const int data = TotalCodewords(version) - ec * blocks;
    const int longBlocks = data % blocks;
    if (longBlocks == 0) return {ec, 容错块类(blocks, data / blocks)};
    return {ec, 容错块类(blocks - longBlocks, data / blocks), 容错块类(longBlocks, data / blocks + 1)};
}

Tables Build() {
    Tables t{
        {容错级别类(1, 1, "L"), 容错级别类(2, 0, "M"), 容错级别类(3, 3, "Q"), 容错级别类(4, 2, "H")},
        {模式类({10, 12, 14}, 1, "数字"), 模式类({9, 11, 13}, 2, "字母数字"), 模式类({8, 16, 16}, 4, "字节")},
        {},
    };
    for (int v = 1; v <= 40; ++v) {
        t.versions[v - 1] = 版本类(v, {BlockSet(v, 0), BlockSet(v, 1), BlockSet(v, 2), BlockSet(v, 3)});
    }
    return t;
}

}  // namespace

int 容错块组类::numBlocks() const {
    return std::accumulate(groups_.begin(), groups_.end(), 0,
                           [](int n, const 容错块类& g) { return n + g.count(); });
}

版本类::版本类(int number, std::array<容错块组类, 4> blockSets)
    : number_(number), blockSets_(std::move(blockSets)) {
    const 容错块组类& l = blockSets_[0];
    for (const 容错块类& g : l.groups())
        totalCodewords_ += g.count() * (g.dataCodewords() + l.ecCodewordsPerBlock());
}

const Tables& SharedTables() {
    static const Tables tables = Build();
    return tables;
}

}  // namespace qrcode
