#include "export/export_job.h"

#include "core/protocol/endpoints.h"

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

Outcome ReadPages(const std::vector<PageToRead>& pages, Table& table, ExportJob& job) {
    job.pageCount = static_cast<int>(pages.size());
    for (const PageToRead& page : pages) {
        if (job.cancel) return {Outcome::Status::Cancelled, {}, {}};
        const std::string reply = core::protocol::Send(page.query.call);
        if (job.cancel) return {Outcome::Status::Cancelled, {}, {}};
        ui::PageResult result = page.query.rows(reply, page.state);
        if (!result.isList) {
            const QString why = result.message.trimmed().isEmpty()
                                    ? QStringLiteral("服务没有回应，请稍后重试")
                                    : result.message.trimmed();
            return {Outcome::Status::Failed,
                    {},
                    QStringLiteral("第 %1 页没有读到：%2").arg(page.state.page).arg(why).toStdString()};
        }
        auto rows = CellTexts(result.rows, table.titles.size());
        table.rows.insert(table.rows.end(), std::make_move_iterator(rows.begin()),
                          std::make_move_iterator(rows.end()));
        ++job.pagesRead;
    }
    return {Outcome::Status::Written, {}, {}};
}

Outcome RunExport(const std::string& path, Table table, const std::vector<PageToRead>& pages,
                  ExportJob& job) {
    if (!pages.empty()) {
        const Outcome read = ReadPages(pages, table, job);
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
