#pragma once
// The grid's table: columns with title, width, font and text colour; rows of cells with text, an
// optional colour of their own and an optional icon. Holds values only; it never fetches.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <optional>
#include <string>
#include <vector>

#include "ui/skin.h"

namespace ui {

struct GridColumn {
    QString title;
    int width = 0;  // 0: hidden
    QColor textColour{0xFF, 0xFF, 0xFF};
    QFont font = CjkFont(16);  // "宋体" 16
    // Of the title and the cells alike.
    Qt::Alignment alignment = Qt::AlignCenter;
};

struct GridCell {
    GridCell() = default;
    GridCell(QString text, std::optional<QColor> colour = std::nullopt, QIcon icon = {})
        : text(std::move(text)), colour(std::move(colour)), icon(std::move(icon)) {}
    // The UTF-8 text of a row function's fields.
    GridCell(const std::string& text, std::optional<QColor> colour = std::nullopt)
        : GridCell(QString::fromStdString(text), std::move(colour)) {}
    GridCell(const char* text, std::optional<QColor> colour = std::nullopt)
        : GridCell(QString::fromUtf8(text), std::move(colour)) {}
    // The same text, colour and icon (the icon by its identity).
    bool operator==(const GridCell& other) const {
        return text == other.text && colour == other.colour && icon.cacheKey() == other.icon.cacheKey();
    }

    QString text;
    std::optional<QColor> colour;  // the column's colour when empty
    QIcon icon;
};
// One cell per column, in column order (missing cells read as empty), and the key of what the
// row stands for (a user, a message), kept with the row so that no window reads it back from a
// cell. The model gives it under kRowKeyRole.
struct GridRow : std::vector<GridCell> {
    using std::vector<GridCell>::vector;
    QString key;
    // A word on the whole row (where a found user stands in the list): the tooltip of its cells
    // and the description a screen reader gives with each cell. Empty: none.
    QString note;
};

inline constexpr int kRowKeyRole = Qt::UserRole;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // All indices here are 0-based; the grid translates.
    void AddColumn(GridColumn column);
    const GridColumn& Column(int column) const { return columns_[column]; }
    void SetAlignment(int column, Qt::Alignment alignment);
    // Every row at once, in one reset of the model.
    void SetRows(std::vector<GridRow> rows);
    const std::vector<GridRow>& Rows() const { return rows_; }
    void ClearRows();
    void AppendRow();
    void SetText(int row, int column, const QString& text);
    void SetColour(int row, int column, const QColor& colour);
    QString Text(int row, int column) const;
    QColor Colour(int row, int column) const;
    QString Key(int row) const;

  private:
    bool Valid(int row, int column) const;
    const GridCell* Cell(int row, int column) const;

    std::vector<GridColumn> columns_;
    std::vector<GridRow> rows_;
};

}  // namespace ui
