// The floor of the grid benchmarks: a grid record's texts copied into a
// plain table model beforehand, so that a bare QTableView over it shows the
// same cells without any of the record's work.
#pragma once

#include "bench_support.h"
#include "printing/flex_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QString>
#include <QTableView>

#include <algorithm>
#include <functional>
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

// The floor's bare view over the plain model, shown at the grid view's size.
struct FloorTable {
    PlainGridModel model;
    QTableView view;

    FloorTable(int width, int height)
    {
        view.setModel(&model);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.resize(width, height);
        view.show();
    }

    // The floor of showing a grid: its texts copied beforehand; timed, the
    // model reset, the columns given the grid's widths (at 15 twips a pixel,
    // 960 twips where the grid leaves the width to the view) and one render.
    Step step(const crv::FlexGrid& g, std::function<void(QWidget&)> render)
    {
        std::vector<int> px(size_t(g.cols()));
        for (int c = 0; c < g.cols(); ++c)
            px[size_t(c)] = std::max(1, (g.colWidth(c) > 0 ? g.colWidth(c) : 960) / 15);
        return Step{[this, &g] { model.fill(g); }, [this, px, render] {
                        model.reset();
                        for (int c = 0; c < int(px.size()); ++c)
                            view.setColumnWidth(c, px[size_t(c)]);
                        render(view);
                    }};
    }
};

}  // namespace crvbench
