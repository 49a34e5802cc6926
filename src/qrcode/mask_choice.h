#pragma once
// The mask choice of the encoder, done on whole lines: the eight trial symbols differ only in their
// data cells and format information, so they are assembled from shared parts instead of being drawn.
#include <cstdint>
#include <vector>

#include "qrcode/byte_matrix.h"
#include "qrcode/tables.h"

namespace qrcode {

// base: the symbol without data (data cells empty) and with any mask's format information;
// order: its data cells in placement order; bits: the unmasked data bit of each of those cells.
// Returns the mask 0-7 with the lowest penalty, the lower mask on a tie.
int LowestPenaltyMask(const 字节矩阵类& base, const std::vector<int>& order,
                      const std::vector<std::uint8_t>& bits, const 容错级别类& level);

}  // namespace qrcode
