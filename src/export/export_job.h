#pragma once
// The part of an export that runs on a worker thread: reading every page of a list through its
// own query and row function, then writing the workbook. The window follows it through the shared
// counters and stops it through `cancel`.
#include <QString>
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "export/workbook.h"
#include "ui/every_page.h"

namespace exporting {

struct ExportJob {
    std::atomic<bool> cancel{false};
    std::atomic<bool> writing{false};  // false while pages are read
    std::atomic<int> pagesRead{0};
    std::atomic<int> pageCount{0};
    std::atomic<std::size_t> rowsWritten{0};
    std::atomic<std::size_t> rowCount{0};
};

using ui::PageToRead;

// The first `columns` cells of each row, as UTF-8 texts (missing cells empty).
std::vector<std::vector<std::string>> CellTexts(const std::vector<ui::GridRow>& rows, std::size_t columns);

// The whole work of an export: the pages (if any) into the table, then the workbook.
Outcome RunExport(const std::string& path, Table table, const std::vector<PageToRead>& pages, ExportJob& job);

}  // namespace exporting
