// The floor of the grid benchmarks: a grid record's texts copied into a
// plain table model beforehand, so that a bare QTableView over it shows the
// same cells without any of the record's work.
#pragma once

#include "printing/flex_grid.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace crvbench {

class PlainGridModel : public QAbstractTableModel {
public:
    std::vector<QString> cells;
    int rows = 0, cols = 0;

    void fill(const crv::FlexGrid& g)
    {
        beginResetModel();
        rows = g.rows();
        cols = g.cols();
        cells.resize(size_t(rows) * size_t(cols));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                cells[size_t(r) * size_t(cols) + size_t(c)] = g.text(r, c);
        endResetModel();
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, cols - 1)); }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return cells[size_t(index.row()) * size_t(cols) + size_t(index.column())];
    }
};

}  // namespace crvbench
