/*
 * Holds the columns and rows and answers the view's questions about them by role. Every stored row
 * has exactly as many cells as there are columns; AddColumn, SetRows and AppendRow keep it so, and
 * Valid relies on it when it checks a column against the column count alone. Changes to the rows
 * or columns are bracketed by Qt's begin and end calls, and edits in place emit dataChanged, so
 * views stay in step. Reads out of range through Text, Colour and Key give empty values.
 */
#include "ui/grid_model.h"

#include "ui/tool_tip.h"

namespace ui {

int GridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // An index from another model could be in range here by chance, so its owner is checked as
    // well as its position.
    if (!index.isValid() || index.model() != this || !Valid(index.row(), index.column())) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return Text(index.row(), index.column());
        case Qt::ToolTipRole: {
            const QString& note = rows_[index.row()].note;
            // The note follows the cell's text in full-width brackets: text "A" with note "B"
            // shows as "A（B）".
            return PlainToolTip(note.isEmpty() ? Text(index.row(), index.column())
                                               : Text(index.row(), index.column()) + QStringLiteral("（") +
                                                     note + QStringLiteral("）"));
        }
        case Qt::AccessibleDescriptionRole:
            return rows_[index.row()].note.isEmpty() ? QVariant() : QVariant(rows_[index.row()].note);
        case Qt::ForegroundRole:
            return Colour(index.row(), index.column());
        case Qt::DecorationRole: {
            const GridCell* cell = Cell(index.row(), index.column());
            return cell && !cell->icon.isNull() ? QVariant(cell->icon) : QVariant();
        }
        case Qt::FontRole:
            return columns_[index.column()].font;
        case Qt::TextAlignmentRole:
            // The flags go out as a plain int, a form Qt's delegates read for this role.
            return int(columns_[index.column()].alignment);
        case kRowKeyRole:
            return Key(index.row());
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return columns_[section].title;
    if (role == Qt::FontRole) return columns_[section].font;
    if (role == Qt::TextAlignmentRole) return int(columns_[section].alignment);
    return {};
}

void GridModel::AddColumn(GridColumn column) {
    // The old count is the new column's index, so it must be taken before the push.
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    columns_.push_back(std::move(column));
    // Existing rows grow inside the insert bracket, so no view can ask for a cell that is not
    // there yet. Keys and notes are untouched.
    for (auto& row : rows_) row.resize(columns_.size());
    endInsertColumns();
}

void GridModel::SetAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= columnCount()) return;
    columns_[column].alignment = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // Without rows the last index would be row -1, so there is no cell range to announce.
    if (!rows_.empty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void GridModel::SetRows(std::vector<GridRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // With 4 columns, a row of 2 cells gains 2 empty ones and a row of 6 loses its last 2.
    for (auto& row : rows_) row.resize(columns_.size());
    endResetModel();
}

void GridModel::ClearRows() {
    // A reset makes views drop their selection and current cell, so it is skipped when there is
    // nothing to clear.
    if (rows_.empty()) return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void GridModel::AppendRow() {
    const int at = rowCount();
    beginInsertRows({}, at, at);
    // Builds a row of that many default cells, with an empty key and note.
    rows_.emplace_back(columns_.size());
    endInsertRows();
}

void GridModel::SetText(int row, int column, const QString& text) {
    if (!Valid(row, column)) return;
    rows_[row][column].text = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void GridModel::SetColour(int row, int column, const QColor& colour) {
    if (!Valid(row, column)) return;
    rows_[row][column].colour = colour;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::ForegroundRole});
}

QString GridModel::Text(int row, int column) const {
    const GridCell* cell = Cell(row, column);
    return cell ? cell->text : QString();
}

QColor GridModel::Colour(int row, int column) const {
    // The check must come first, since the column's colour is looked up even when the cell has its
    // own.
    if (!Valid(row, column)) return {};
    return rows_[row][column].colour.value_or(columns_[column].textColour);
}

QString GridModel::Key(int row) const {
    return row >= 0 && row < rowCount() ? rows_[row].key : QString();
}

bool GridModel::Valid(int row, int column) const {
    return row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
}

// The pointer goes into `rows_`, so it must not be kept across a change to the rows or columns.
const GridCell* GridModel::Cell(int row, int column) const {
    return Valid(row, column) ? &rows_[row][column] : nullptr;
}

}  // namespace ui
