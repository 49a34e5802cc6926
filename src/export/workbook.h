#pragma once
// The one workbook writer of the exports: plain C++ over libxlsxwriter, no Qt. Every cell, titles
// included, is a text cell with the number format "@", so account numbers, mobile numbers and
// amounts keep exactly the characters the grid showed.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace exporting {

// Texts are UTF-8 (libxlsxwriter writes a corrupt workbook from raw GBK bytes).
struct Table {
    std::vector<std::string> titles;             // sheet row 1
    std::vector<std::vector<std::string>> rows;  // sheet rows 2...; a short row leaves its last cells empty
};

// Called after each row written and once more before the file is put in place; false cancels.
using Progress = std::function<bool(std::size_t rowsWritten, std::size_t rowCount)>;

struct Outcome {
    enum class Status { Written, Cancelled, Failed };
    Status status = Status::Failed;
    std::string path;    // the workbook written (Written)
    std::string reason;  // why nothing was written (Failed), in the agent's words

    bool written() const { return status == Status::Written; }
};

// Writes the table as a one-sheet .xlsx workbook at `path`, replacing a file there. The workbook
// is written under a temporary name in the same folder and renamed at the end, so the file appears
// whole or not at all: a failure or a cancel leaves no file behind (and an existing file as it was).
Outcome WriteWorkbook(const std::string& path, const Table& table, const Progress& progress = {});

// The file name the workbook is written under, from the name chosen in the save dialog: ".xlsx"
// stays; ".xls" becomes ".xlsx" (only the xlsx format is written, and a viewer trusts the name);
// any other name gets ".xlsx" appended. Extensions are compared without regard to case.
std::string WorkbookFileName(const std::string& chosen);

}  // namespace exporting
