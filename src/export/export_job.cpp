#include "export/export_job.h"

#include <iterator>

namespace exporting {

std::vector<std::vector<std::string>> CellTexts(const std::vector<ui::GridRow>& rows, std::size_t columns) {
    std::vector<std::vector<std::string>> texts;
    texts.reserve(rows.size());
    for (const ui::GridRow& row : rows) {
        std::vector<std::string> cells(columns);
        for (std::size_t c = 0; c < columns && c < row.size(); ++c) cells[c] = row[c].text.toStdString();
        texts.push_back(std::move(cells));
    }
    return texts;
}

namespace {

// Every page into table.rows, each through its own query and row function (the first
// titles.size() cells of every row). A page that does not come back as a list fails the whole
// export with its message.
Outcome PagesIntoTable(const std::vector<PageToRead>& pages, Table& table, ExportJob& job) {
    job.pageCount = static_cast<int>(pages.size());
    ui::EveryPageReading reading;
    reading.take = [&table](int, ui::PageResult& result) {
        return CellTexts(result.rows, table.titles.size());
    };
    reading.progress = [&job](int read, int) { job.pagesRead = read; };
    reading.cancelled = [&job] { return job.cancel.load(); };
    core::AllPages read = ui::ReadEveryPage(pages, reading);
    switch (read.outcome) {
        case core::AllPages::Outcome::Complete:
            table.rows.insert(table.rows.end(), std::make_move_iterator(read.records.begin()),
                              std::make_move_iterator(read.records.end()));
            return {Outcome::Status::Written, {}, {}};
        case core::AllPages::Outcome::Cancelled:
            return {Outcome::Status::Cancelled, {}, {}};
        case core::AllPages::Outcome::Message:
        case core::AllPages::Outcome::Failed:
            break;
    }
    // The list showed rows when the export began: a message now, even on page 1, is a failure.
    const int failed = read.failedPage > 0 ? read.failedPage : pages.front().state.page;
    const QString why =
        read.text.empty() ? QStringLiteral("服务没有回应，请稍后重试") : QString::fromStdString(read.text);
    return {Outcome::Status::Failed,
            {},
            QStringLiteral("第 %1 页没有读到：%2").arg(failed).arg(why).toStdString()};
}

}  // namespace

Outcome RunExport(const std::string& path, Table table, const std::vector<PageToRead>& pages,
                  ExportJob& job) {
    if (!pages.empty()) {
        const Outcome read = PagesIntoTable(pages, table, job);
        if (!read.written()) return read;
    }
    job.rowCount = table.rows.size();
    job.writing = true;
    return WriteWorkbook(path, table, [&job](std::size_t done, std::size_t) {
        job.rowsWritten = done;
        return !job.cancel;
    });
}

}  // namespace exporting
