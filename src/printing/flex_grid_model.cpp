/*
 * Answers a Qt view's questions about a FlexGrid it owns: data() fetches the cell and turns its
 * codes into Qt colours, alignment and fonts, filling in the grid's defaults. Asking for a cell
 * may run the grid's row filler, so deferred rows are written as the view reaches them. Changes
 * made through edit() stay unannounced until cellsChanged(); a change in the number of rows or
 * columns needs setGrid(), since dataChanged doesn't tell a view of new counts.
 */
#include "printing/flex_grid_model.h"

#include <QFont>

namespace crv {

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void FlexGridModel::setGrid(FlexGrid grid)
{
    beginResetModel();
    // Swapped between the two reset calls, so that views drop their old indexes and read the
    // counts again.
    grid_ = std::move(grid);
    endResetModel();
}

void FlexGridModel::cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol)
{
    // The range is cut to the grid: in a grid of 4 rows, rows 2 to 9 are announced as 2 to 3.
    // Nothing is emitted if nothing remains.
    firstRow = std::max(0, firstRow);
    firstCol = std::max(0, firstCol);
    lastRow = std::min(lastRow, grid_.rows() - 1);
    lastCol = std::min(lastCol, grid_.cols() - 1);
    if (firstRow > lastRow || firstCol > lastCol)
        return;
    emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
}

// Cells of a table have no children, so a valid parent has 0 rows.
int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.rows(); }

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.cols(); }

QColor FlexGridModel::colour(int32_t bgr)
{
    // Red is the lowest byte: 0xC8D0D4 gives red 212, green 208, blue 200.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Qt::Alignment FlexGridModel::qtAlignment(int8_t code, bool numeric)
{
    if (code < 0 || code > 8)
        return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Code 5 gives 5 / 3 = 1, centred, and 5 % 3 = 2, bottom.
    return horizontal[code / 3] | vertical[code % 3];
}

QColor FlexGridModel::backColour(int r, int c, const GridCell& cell) const
{
    if (cell.backColor >= 0)
        return colour(cell.backColor);
    return grid_.isFixed(r, c) ? colour(FlexGrid::fixedColor) : QColor(Qt::white);
}

QColor FlexGridModel::foreColour(const GridCell& cell)
{
    return cell.foreColor >= 0 ? colour(cell.foreColor) : QColor(Qt::black);
}

Qt::Alignment FlexGridModel::alignment(int r, int c, const GridCell& cell) const
{
    const int8_t a = grid_.effectiveAlignment(r, c);
    bool numeric = false;
    if (a == flexGeneral)
        cell.text.trimmed().toDouble(&numeric);
    return qtAlignment(a, numeric);
}

// Returns the single cached font, which the next call with other settings overwrites; copy it to
// keep it.
const QFont& FlexGridModel::font(const GridCell& cell) const
{
    // Most cells share a font or two: the last one asked for is kept.
    const double points = cell.fontSize > 0 ? cell.fontSize : (grid_.fontPointSize > 0 ? grid_.fontPointSize : 9);
    if (!fontCached_ || fontCacheName_ != grid_.fontName || fontCachePoints_ != points || fontCacheBold_ != cell.bold) {
        QFont f(grid_.fontName);
        f.setPointSizeF(points);
        f.setBold(cell.bold);
        fontCache_ = f;
        fontCacheName_ = grid_.fontName;
        fontCachePoints_ = points;
        fontCacheBold_ = cell.bold;
        fontCached_ = true;
    }
    return fontCache_;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !grid_.inside(index.row(), index.column()))
        return {};
    const int r = index.row();
    const int c = index.column();
    // The reference points into the grid, and everything below reads it before returning.
    const GridCell& cell = grid_.cell(r, c);
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::BackgroundRole:
        return backColour(r, c, cell);
    case Qt::ForegroundRole:
        return foreColour(cell);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(r, c, cell));
    case Qt::ToolTipRole:
    {
        const QString& tip = grid_.toolTip(r, c);
        // An invalid variant tells the view there is no tooltip.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::FontRole:
        return font(cell);
    case RowDataRole:
        return grid_.rowData(r);
    case FixedRole:
        return grid_.isFixed(r, c);
    default:
        return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without the editable flag the view offers no editing; fixed cells are selectable like the
    // others.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace crv
