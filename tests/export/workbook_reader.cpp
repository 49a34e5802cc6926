/*
 * Turns a workbook on disk into a WorkbookRead by parsing the text that RunReader brings back.
 * ReadWorkbook splits that text into tab-separated lines: three fields starting with "sheet" give
 * the sheet count and used range, four fields give one cell. Find and SheetRows then look cells up
 * in the resulting map by coordinate.
 */
#include "workbook_reader.h"

#include <sstream>
#include <string_view>
#include <vector>

#include "core/ascii_text.h"
#include "workbook_reader_run.h"

namespace export_testing {
namespace {

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

}  // namespace

const CellRead* WorkbookRead::Find(const std::string& coordinate) const {
    const auto found = cells.find(coordinate);
    return found == cells.end() ? nullptr : &found->second;
}

std::vector<std::vector<std::string>> SheetRows(const WorkbookRead& book, int columns) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 2; book.Find("A" + std::to_string(r)); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < columns; ++c) {
            // One letter per column, so `columns` may be at most 26 (A to Z).
            const CellRead* cell = book.Find(std::string(1, char('A' + c)) + std::to_string(r));
            cells.push_back(cell ? cell->value : "<no cell>");
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::optional<WorkbookRead> ReadWorkbook(const std::string& path, std::string* error) {
    std::string output;
    if (!RunReader(path, output)) {
        if (error) *error = output;
        return std::nullopt;
    }
    WorkbookRead book;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Splitting comes before unescaping: a tab inside a value arrives as \t and adds no field.
        const std::vector<std::string_view> f = core::Split(line, "\t");
        if (f.size() == 3 && f[0] == "sheet") {
            book.sheets = std::stoi(std::string(f[1]));
            book.dimensions = f[2];
        } else if (f.size() == 4) {
            book.cells[std::string(f[0])] = CellRead{std::string(f[1]), Unescaped(f[2]), Unescaped(f[3])};
        }
    }
    return book;
}

}  // namespace export_testing
