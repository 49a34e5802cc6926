/*
 * A table view that owns its model and stands between callers, who count rows and columns from 1,
 * and the model, which counts from 0. Cell reads and writes subtract 1 on the way in and leave the
 * range check to the model, whose change signals then update the view. Mouse and keyboard input
 * end in the same two signals, rowRightClicked and rowDoubleClicked, which add the 1 back. Columns
 * must exist before they are stretched or aligned, while rows may be set before or after them.
 */
#include "ui/grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace ui {
namespace {

constexpr int kRowHeight = 24;
constexpr int kHeaderHeight = 31;

}  // namespace

Grid::Grid(QWidget* parent, const QString& objectName, QRect geometry) : QTableView(parent) {
    setObjectName(objectName);
    setAccessibleName(objectName);
    setGeometry(geometry);
    setModel(&model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab goes on to the next control; the arrows move inside the list.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Rows of 24 pixels and a header of 31 whatever the style: Windows' style would ask 25 and 35
    // for the same font, and the grids are laid out to the pixel.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kHeaderHeight);
    horizontalHeader()->setHighlightSections(false);
}

int Grid::AddColumn(const QString& title, int width, const QColor& textColour) {
    return AddColumn(GridColumn{title, width, textColour, CjkFont(16)});
}

// A hidden column still takes a number: a third column of width 0 returns 3, and the next one
// returns 4. Cells must therefore be supplied for hidden columns too, or later cells shift left.
int Grid::AddColumn(GridColumn column) {
    // Read before the column is moved into the model.
    const int width = column.width;
    model_.AddColumn(std::move(column));
    const int at = model_.columnCount() - 1;
    if (width <= 0)
        setColumnHidden(at, true);
    else
        setColumnWidth(at, width);
    return at + 1;
}

void Grid::StretchColumn(int column) {
    // The header addresses sections by index, so the column must have been added already.
    horizontalHeader()->setSectionResizeMode(column - 1, QHeaderView::Stretch);
}

void Grid::AlignColumn(int column, Qt::Alignment alignment) {
    model_.SetAlignment(column - 1, alignment);
}

void Grid::SetRows(std::vector<GridRow> rows) {
    model_.SetRows(std::move(rows));
}

void Grid::ClearRows() {
    model_.ClearRows();
}

int Grid::AppendRow() {
    model_.AppendRow();
    // The row went in at the end, so the new count is also its 1-based number.
    return model_.rowCount();
}

int Grid::RowCount() const {
    return model_.rowCount();
}
int Grid::ColumnCount() const {
    return model_.columnCount();
}

void Grid::SetCellText(int row, int column, const QString& text) {
    // Row or column 0 becomes -1 here, which the model rejects like any other index out of range.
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

QString Grid::RowKey(int row) const {
    // The key belongs to the row, but is asked for through column 0, so a grid without columns
    // gives an empty key.
    return model_.data(model_.index(row - 1, 0), kRowKeyRole).toString();
}

QStringList Grid::VisibleTitles() const {
    QStringList titles;
    for (int c = 0; c < model_.columnCount(); ++c)
        if (!isColumnHidden(c)) titles << model_.Column(c).title;
    return titles;
}

QString Grid::SelectedRowsText() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model does not promise rows in list order; sorting makes rows picked as 5 then
    // 2 copy as 2, 5.
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < model_.columnCount(); ++c)
            if (!isColumnHidden(c)) cells << model_.Text(row, c);
        lines << cells.join('\t');
    }
    return lines.join('\n');
}

void Grid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::RightButton) return;
    // Mouse positions arrive in viewport coordinates, which is what indexAt expects. A click below
    // the last row gives an invalid index and no signal.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid()) return;
    // Selection comes before the signal, so that a slot opening a menu runs after the view has
    // dealt with the clicked row.
    selectRow(at.row());
    emit rowRightClicked(at.row() + 1, event->globalPosition().toPoint());
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid()) emit rowDoubleClicked(at.row() + 1);
}

void Grid::keyPressEvent(QKeyEvent* event) {
    // Taken before the base class sees the key, because Qt's own copy takes just the current cell.
    // With nothing selected the clipboard keeps its contents, yet the key still counts as handled.
    if (event->matches(QKeySequence::Copy)) {
        if (const QString text = SelectedRowsText(); !text.isEmpty())
            QApplication::clipboard()->setText(text);
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && current.isValid()) {
        selectRow(current.row());
        // A key press has no pointer position, so the centre of the current cell stands in for it.
        // visualRect is relative to the viewport, hence the viewport's mapToGlobal.
        const QRect cell = visualRect(current);
        emit rowRightClicked(current.row() + 1, viewport()->mapToGlobal(cell.center()));
        event->accept();
        return;
    }
    // The first Down or Up in a list where nothing is chosen yet chooses the row the cursor is on
    // (the first row, where the focus came in), instead of stepping past it.
    const bool upOrDown = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (upOrDown && event->modifiers() == Qt::NoModifier && model() && model()->rowCount() > 0 &&
        !selectionModel()->hasSelection()) {
        // With the cursor on row index 3 and nothing selected, Down selects 3 rather than 4;
        // without a cursor it selects 0. The current index is set as well, so the next arrow key
        // steps on from there.
        const int row = current.isValid() ? current.row() : 0;
        setCurrentIndex(model()->index(row, 0));
        selectRow(row);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && current.isValid()) {
        emit rowDoubleClicked(current.row() + 1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // A list of whole rows: Home and End go to the first and the last row, not along the row.
    if ((action == MoveHome || action == MoveEnd) && model_.rowCount() > 0) {
        // Keeping the column avoids a sideways jump: in 50 rows, End from row index 7, column 2
        // goes to row 49, column 2. An empty list falls through to the base class.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        return model_.index(action == MoveHome ? 0 : model_.rowCount() - 1, column);
    }
    return QTableView::moveCursor(action, modifiers);
}

}  // namespace ui
