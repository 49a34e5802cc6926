#include "ui/grid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "ui/skin.h"

namespace ui {

Grid::Grid(QWidget* parent, const QString& objectName, QRect geometry) : QTableView(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    setModel(&model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setHighlightSections(false);
}

int Grid::AddColumn(const QString& title, int width, const QColor& textColour) {
    return AddColumn(GridColumn{title, width, textColour, CjkFont(16)});
}

int Grid::AddColumn(GridColumn column) {
    const int width = column.width;
    model_.AddColumn(std::move(column));
    const int at = model_.columnCount() - 1;
    if (width <= 0)
        setColumnHidden(at, true);
    else
        setColumnWidth(at, width);
    return at + 1;
}

void Grid::ClearRows() {
    model_.ClearRows();
}

int Grid::AppendRow() {
    model_.AppendRow();
    return model_.rowCount();
}

int Grid::RowCount() const {
    return model_.rowCount();
}
int Grid::ColumnCount() const {
    return model_.columnCount();
}

void Grid::SetCellText(int row, int column, const QString& text) {
    model_.SetText(row - 1, column - 1, text);
}
QString Grid::CellText(int row, int column) const {
    return model_.Text(row - 1, column - 1);
}
void Grid::SetCellColour(int row, int column, const QColor& colour) {
    model_.SetColour(row - 1, column - 1, colour);
}
QColor Grid::CellColour(int row, int column) const {
    return model_.Colour(row - 1, column - 1);
}

void Grid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::RightButton) return;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid()) return;
    selectRow(at.row());
    emit rowRightClicked(at.row() + 1, event->globalPosition().toPoint());
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid()) emit rowDoubleClicked(at.row() + 1);
}

}  // namespace ui
