// The item model over a FlexGrid: texts, colours, alignments, fonts and
// tooltips as roles, the whole table (fixed rows and columns included) as
// rows and columns. The grid is changed through edit() and the change is
// announced with cellsChanged(), or replaced whole with setGrid().
#pragma once

#include "printing/flex_grid.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QColor>

namespace crv {

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Extra roles: the row's row data, and whether a cell is fixed.
    enum Role { RowDataRole = Qt::UserRole + 1, FixedRole };

    explicit FlexGridModel(QObject* parent = nullptr);

    const FlexGrid& grid() const { return grid_; }
    // Replaces the grid (a model reset).
    void setGrid(FlexGrid grid);
    // The grid for changes of cells; announce them with cellsChanged().
    FlexGrid& edit() { return grid_; }
    void cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol);
    void rowsChanged(int firstRow, int lastRow) { cellsChanged(firstRow, 0, lastRow, grid_.cols() - 1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // How the cell at (r, c) inside the grid shows (the roles' values):
    // its background, its text colour, its alignment and its font.
    QColor backColour(int r, int c, const GridCell& cell) const;
    static QColor foreColour(const GridCell& cell);
    Qt::Alignment alignment(int r, int c, const GridCell& cell) const;
    const QFont& font(const GridCell& cell) const;

    // 0x00BBGGRR to a colour.
    static QColor colour(int32_t bgr);
    // A cell alignment code as Qt's alignment flags.
    static Qt::Alignment qtAlignment(int8_t code, bool numeric);

private:
    FlexGrid grid_;
    mutable QFont fontCache_;
    mutable QString fontCacheName_;
    mutable double fontCachePoints_ = 0;
    mutable bool fontCacheBold_ = false;
    mutable bool fontCached_ = false;
};

}  // namespace crv
