#pragma once
// The skinned grid every list window uses. Rows and columns are numbered from 1; an index out of
// range is ignored on writes and reads as empty text. Usable without a mouse: arrows, Home/End,
// the Menu key (or Shift+F10) on the current row as a right-click, Enter as a double-click, and
// Ctrl+C copying the selected rows as tab-separated text.
#include <QTableView>

#include "ui/grid_model.h"

namespace ui {

class Grid : public QTableView {
    Q_OBJECT
  public:
    Grid(QWidget* parent, const QString& objectName, QRect geometry);

    // Font "宋体" 16 unless given. Width 0 makes a hidden column. Returns the column's number.
    int AddColumn(const QString& title, int width, const QColor& textColour = QColor(0xFF, 0xFF, 0xFF));
    int AddColumn(GridColumn column);
    // The column takes the width the others leave, less a vertical scroll bar while one shows.
    void StretchColumn(int column);
    // The title and cells of a column placed in it this way (centred unless set).
    void AlignColumn(int column, Qt::Alignment alignment);

    // Every row at once (one model reset).
    void SetRows(std::vector<GridRow> rows);
    const std::vector<GridRow>& Rows() const { return model_.Rows(); }
    void ClearRows();
    int AppendRow();  // the new row's number
    int RowCount() const;
    int ColumnCount() const;
    void SetCellText(int row, int column, const QString& text);
    QString CellText(int row, int column) const;
    void SetCellColour(int row, int column, const QColor& colour);
    QColor CellColour(int row, int column) const;
    // The key the row was given (GridRow::key); empty out of range.
    QString RowKey(int row) const;

    // The titles of the columns that are not hidden, in order.
    QStringList VisibleTitles() const;
    // The selected rows' visible cells, tab between cells, a line per row.
    QString SelectedRowsText() const;

  signals:
    void rowRightClicked(int row, const QPoint& globalPosition);
    void rowDoubleClicked(int row);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  private:
    GridModel model_;
};

}  // namespace ui
