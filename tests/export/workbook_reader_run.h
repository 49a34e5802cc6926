#pragma once
// How openpyxl's reader (read_workbook.py, on the Linux host's /usr/bin/python3) is run: a pipe on
// Linux (workbook_reader_posix.cpp); under wine through scripts/lib/wine-run on the Linux side
// (workbook_reader_windows.cpp).
#include <string>

namespace export_testing {

// The reader's output for the workbook at `path` (UTF-8); false, with what it said, where it failed.
bool RunReader(const std::string& path, std::string& output);

}  // namespace export_testing
