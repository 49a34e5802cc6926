#pragma once
// The text colours of the finance lists, and the plain cells of the product rows (a fixed table,
// not a paged list: the paged lists' rows are ui::PageResult).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace finance {

// Cell text colours, RGB. The grids write white on the dark skin when a cell has none.
using Rgb = std::uint32_t;
inline constexpr Rgb kRed = 0xFF0000;
inline constexpr Rgb kGreen = 0x00FF00;
inline constexpr Rgb kYellow = 0xFFFF00;

struct Cell {
    Cell() = default;
    Cell(std::string text, std::optional<Rgb> colour = std::nullopt)
        : text(std::move(text)), colour(colour) {}
    std::string text;
    std::optional<Rgb> colour;
    bool operator==(const Cell&) const = default;
};
using Row = std::vector<Cell>;  // one cell per column, from column 1

}  // namespace finance
