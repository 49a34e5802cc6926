#include "finance/page_results.h"

namespace finance {

ui::GridRow ToGridRow(const Row& row) {
    ui::GridRow cells;
    cells.reserve(row.size());
    for (const Cell& cell : row) {
        ui::GridCell out;
        out.text = QString::fromStdString(cell.text);
        // A cell without a colour keeps GridCell's default. fromRgb() ignores the alpha bits, so
        // 0xFF0000 gives opaque red.
        if (cell.colour) out.colour = QColor::fromRgb(static_cast<QRgb>(*cell.colour));
        cells.push_back(std::move(out));
    }
    return cells;
}

std::vector<ui::GridRow> ToGridRows(const std::vector<Row>& rows) {
    std::vector<ui::GridRow> out;
    out.reserve(rows.size());
    for (const Row& row : rows) out.push_back(ToGridRow(row));
    return out;
}

}  // namespace finance
