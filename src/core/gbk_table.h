#pragma once
// The GBK decode table: the system's own mapping of every code (platform/code_page.h), written out
// at build time by gbk_table_generator, so that no run of the program spends time building it.
//
// An entry is the UTF-8 of a code, packed: its length in the top byte (0 = not a character), its
// bytes below, first byte lowest.
#include <cstdint>

namespace core::detail {

// One-byte codes.
extern const std::uint32_t kGbkSingle[256];
// Two-byte codes by lead byte (0x80-0xFF) and trail byte; a lead byte that is a character by
// itself has an empty row.
extern const std::uint32_t kGbkPair[128][256];

}  // namespace core::detail
