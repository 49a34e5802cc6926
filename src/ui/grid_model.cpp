#include "ui/grid_model.h"

namespace ui {

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!Valid(index.row(), index.column())) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return Text(index.row(), index.column());
        case Qt::ForegroundRole:
            return Colour(index.row(), index.column());
        case Qt::FontRole:
            return columns_[index.column()].font;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return columns_[section].title;
    if (role == Qt::FontRole) return columns_[section].font;
    return {};
}

void GridModel::AddColumn(GridColumn column) {
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    columns_.push_back(std::move(column));
    for (auto& row : rows_) row.resize(columns_.size());
    endInsertColumns();
}

void GridModel::ClearRows() {
    if (rows_.empty()) return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void GridModel::AppendRow() {
    const int at = rowCount();
    beginInsertRows({}, at, at);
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
    return Valid(row, column) ? rows_[row][column].text : QString();
}

QColor GridModel::Colour(int row, int column) const {
    if (!Valid(row, column)) return {};
    return rows_[row][column].colour.value_or(columns_[column].textColour);
}

bool GridModel::Valid(int row, int column) const {
    return row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
}

}  // namespace ui
