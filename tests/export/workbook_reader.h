#pragma once
// A workbook as openpyxl reads it back (/usr/bin/python3 with python3-openpyxl): the outside
// oracle of the export tests.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace export_testing {

struct CellRead {
    std::string type;    // openpyxl's data type: "s" text, "n" number or empty, ...
    std::string format;  // number format, "@" for text
    std::string value;   // "" for an empty cell
};

struct WorkbookRead {
    int sheets = 0;
    std::string dimensions;                 // the used range, e.g. "A1:H2"
    std::map<std::string, CellRead> cells;  // by coordinate, "A1"
    const CellRead* Find(const std::string& coordinate) const;
};

// Rows 2... of the sheet, `columns` cells each ("<no cell>" where openpyxl has none), up to the
// first row without a cell in column A.
std::vector<std::vector<std::string>> SheetRows(const WorkbookRead& book, int columns);

// Nothing when openpyxl cannot open the file; `error` gets what it said.
std::optional<WorkbookRead> ReadWorkbook(const std::string& path, std::string* error = nullptr);

}  // namespace export_testing
