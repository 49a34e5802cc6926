#pragma once
// What a finance list shows, as plain values: rows of cells with their text colours, a page of
// them or the service's message. The windows hand them to the grid; tests read them directly.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/reply.h"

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

struct ListPage {
    // Message: `message` goes to the hint label, word for word.
    core::protocol::ReplyKind kind = core::protocol::ReplyKind::NoAnswer;
    std::string message;
    int totalPages = 0;  // read from every reply
    std::vector<Row> rows;
};

}  // namespace finance
