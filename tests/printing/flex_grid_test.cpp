// The grid record of the timetable and fuel windows: sizes, writes outside
// the grid, rows written when first read, inserted rows, spans, merges of equal texts, the export's
// snapshot and the item model over it.
#include "printing/flex_grid.h"
#include "printing/flex_grid_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace crv;

TEST(FlexGrid, SizesAreBoundedAndWritesOutsideChangeNothing)
{
    FlexGrid g(-3, 4);
    EXPECT_EQ(g.rows(), 0);
    EXPECT_EQ(g.cols(), 4);
    g.resize(FlexGrid::maxCells, 21);   // far too many cells: the rows are cut
    EXPECT_LE(int64_t(g.rows()) * g.cols(), FlexGrid::maxCells);
    g.resize(3, 2);
    g.setFixedRows(5);
    g.setFixedCols(1);
    EXPECT_EQ(g.fixedRows(), 3);
    EXPECT_TRUE(g.isFixed(2, 1));
    g.setText(-1, 0, "x");
    g.setText(3, 0, "x");
    g.setBackColor(0, 2, 0xFF);
    g.setRowData(7, 1);
    g.setColWidth(-1, 100);
    g.addBar(9, 9, GridBar{});
    EXPECT_EQ(g.text(3, 0), QString());
    EXPECT_EQ(g.cell(0, 2).backColor, -1);
    EXPECT_EQ(g.rowData(7), 0);
    g.setColWidth(1, -40);
    EXPECT_EQ(g.colWidth(1), 0);
}

TEST(FlexGrid, BarsAreClampedIntoTheCell)
{
    FlexGrid g(1, 1);
    g.addBar(0, 0, GridBar{-0.5, 1.5, std::numeric_limits<double>::quiet_NaN(), 0x7F00FF00});
    ASSERT_EQ(g.bars(0, 0).size(), 1u);
    const GridBar& b = g.bars(0, 0)[0];
    EXPECT_EQ(b.start, 0.0);
    EXPECT_EQ(b.end, 1.0);
    EXPECT_EQ(b.top, 0.0);
    EXPECT_EQ(b.color, 0x00FF00);
}

TEST(FlexGrid, SpansAreRefusedWhenSingleOutsideOrOverlapping)
{
    FlexGrid g(4, 4);
    EXPECT_TRUE(g.addSpan({0, 0, 1, 3}));
    EXPECT_FALSE(g.addSpan({1, 1, 1, 1}));    // a single cell
    EXPECT_FALSE(g.addSpan({3, 2, 1, 3}));    // past the right edge
    EXPECT_FALSE(g.addSpan({0, 2, 2, 1}));    // overlaps the first
    EXPECT_TRUE(g.addSpan({1, 2, 3, 1}));
    EXPECT_EQ(g.spanAt(0, 1), (GridSpan{0, 0, 1, 3}));
    EXPECT_EQ(g.spanAt(3, 3), (GridSpan{3, 3, 1, 1}));
}

TEST(FlexGrid, SpansAddedTopDownStillRefuseOverlaps)
{
    FlexGrid g(12, 3);
    EXPECT_TRUE(g.addSpan(GridSpan{5, 0, 2, 1}));
    EXPECT_TRUE(g.addSpan(GridSpan{0, 0, 2, 1}));    // above the lowest block
    EXPECT_FALSE(g.addSpan(GridSpan{6, 0, 2, 1}));   // into the block at row 5
    EXPECT_TRUE(g.addSpan(GridSpan{7, 0, 2, 1}));
    g.insertRow(0);                                  // the blocks move down a row
    EXPECT_FALSE(g.addSpan(GridSpan{9, 0, 1, 2}));   // the lowest block now ends at row 9
    EXPECT_TRUE(g.addSpan(GridSpan{10, 0, 1, 2}));
    g.resize(12, 3);
    EXPECT_TRUE(g.addSpan(GridSpan{0, 0, 2, 1}));
}

TEST(FlexGrid, InsertedRowsMoveRowDataHeightsAndSpans)
{
    FlexGrid g(4, 3);
    g.setText(2, 0, "port");
    g.setRowData(2, 7);
    g.setRowHeight(3, 480);
    g.setRowHidden(3, true);
    g.setColHidden(1, true);
    g.addSpan({0, 0, 1, 3});   // above: stays
    g.addSpan({1, 1, 3, 1});   // across the place: grows
    g.insertRow(2);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(3, 0), "port");
    EXPECT_EQ(g.rowData(3), 7);
    EXPECT_EQ(g.rowHeight(4), 480);
    EXPECT_TRUE(g.rowHidden(4));
    EXPECT_FALSE(g.rowHidden(3));
    EXPECT_TRUE(g.colHidden(1));
    EXPECT_EQ(g.spans()[0], (GridSpan{0, 0, 1, 3}));
    EXPECT_EQ(g.spans()[1], (GridSpan{1, 1, 4, 1}));
    g.insertRow(-1);
    g.insertRow(6);
    EXPECT_EQ(g.rows(), 5);
}

TEST(FlexGrid, DeferredRowsAreWrittenOnceWhenFirstReadOrChanged)
{
    FlexGrid g(5, 2);
    auto calls = std::make_shared<std::vector<int32_t>>();
    g.setText(1, 0, "kept");
    for (int32_t r = 1; r < 5; ++r)
        g.deferRow(r);
    g.setRowFiller([calls](int32_t row, GridCell* cells) {
        calls->push_back(row);
        cells[0].text = QString::number(row * 10);
        cells[1].backColor = 0x0000FF;
    });
    EXPECT_FALSE(g.rowDeferred(1));   // it holds a cell already
    EXPECT_TRUE(g.rowDeferred(2));
    EXPECT_EQ(g.text(1, 0), "kept");

    // Read twice, written once; a copy writes its own rows.
    EXPECT_EQ(g.text(2, 0), "20");
    EXPECT_EQ(g.cell(2, 1).backColor, 0x0000FF);
    const FlexGrid copy = g;
    EXPECT_EQ(copy.text(3, 0), "30");
    EXPECT_TRUE(g.rowDeferred(3));
    EXPECT_EQ(*calls, (std::vector<int32_t>{2, 3}));

    // A change writes the row first and stays.
    g.setText(3, 1, "own");
    EXPECT_EQ(g.text(3, 0), "30");
    EXPECT_EQ(g.text(3, 1), "own");
    // Inserting a row writes the deferred ones in their old places first.
    g.insertRow(0);
    EXPECT_EQ(g.text(5, 0), "40");
    EXPECT_EQ(g.text(4, 1), "own");
    EXPECT_FALSE(g.rowDeferred(5));
    // The snapshot reads deferred rows too; a new size ends the deferral.
    FlexGrid h(3, 1);
    h.deferRow(2);
    h.setRowFiller([](int32_t, GridCell* cells) { cells[0].text = "late"; });
    EXPECT_EQ(h.toSnapshot().text(2, 0), "late");
    h.deferRow(1);
    h.resize(3, 1);
    EXPECT_FALSE(h.rowDeferred(1));
    EXPECT_EQ(h.text(1, 0), "");
}

TEST(FlexGrid, EqualNeighboursMergeIntoRuns)
{
    FlexGrid g(3, 6);
    const char* row0[] = {"Nr.", "See", "See", "", "", "Revier"};
    for (int c = 0; c < 6; ++c)
        g.setText(0, c, row0[c]);
    g.setText(1, 0, "Nr.");
    g.setText(2, 0, "Nr.");
    g.mergeEqualDown(0);
    g.mergeEqualAcross(0);   // column 0 is already a block; empties never merge
    ASSERT_EQ(g.spans().size(), 2u);
    EXPECT_EQ(g.spans()[0], (GridSpan{0, 0, 3, 1}));
    EXPECT_EQ(g.spans()[1], (GridSpan{0, 1, 1, 2}));
}

TEST(FlexGrid, SnapshotGivesFixedCellsTheFixedColourAndColumnAlignments)
{
    FlexGrid g(2, 2);
    g.setFixedRows(1);
    g.setColAlignment(1, flexRightCentre);
    g.setText(1, 1, "12,5");
    g.setBackColor(1, 0, 0xDFDFFF);
    g.setAlignment(1, 0, flexCentreCentre);
    const GridSnapshot s = g.toSnapshot();
    EXPECT_EQ(s.backColor(0, 1), FlexGrid::fixedColor);
    EXPECT_EQ(s.backColor(1, 1), 0);
    EXPECT_EQ(s.backColor(1, 0), 0xDFDFFF);
    EXPECT_EQ(s.alignment(1, 1), flexRightCentre);
    EXPECT_EQ(s.alignment(1, 0), flexCentreCentre);
    EXPECT_EQ(s.text(1, 1), "12,5");
}

TEST(FlexGridModel, RolesAndChangeSignals)
{
    FlexGridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    FlexGrid g(3, 2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setText(1, 1, "25:30 ");
    g.setForeColor(1, 1, 0x0000FF);
    g.setBackColor(2, 1, 0x00FF00);
    g.setToolTip(2, 1, "date line");
    g.setRowData(2, -3);
    g.setBold(1, 1, true);
    g.setFontSize(2, 1, 11);
    g.setFontSize(1, 0, -4);   // not a size: the grid's
    model.setGrid(g);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "25:30 ");
    EXPECT_EQ(model.data(model.index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(model.data(model.index(2, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QColor>(), FlexGridModel::colour(FlexGrid::fixedColor));
    EXPECT_EQ(model.data(model.index(2, 0), FlexGridModel::RowDataRole).toInt(), -3);
    EXPECT_EQ(model.data(model.index(2, 1), Qt::ToolTipRole).toString(), "date line");
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::ToolTipRole).isValid());
    EXPECT_TRUE(model.data(model.index(1, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(model.index(2, 1), Qt::FontRole).value<QFont>().pointSizeF(), 11.0);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::FontRole).value<QFont>().pointSizeF(), 9.0);
    // General alignment: numbers right, texts left.
    model.edit().setText(2, 1, "12.5");
    EXPECT_TRUE(model.data(model.index(2, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.rowsChanged(2, 9);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(2, 1));
    model.cellsChanged(5, 0, 6, 1);   // outside: nothing announced
    EXPECT_EQ(changed.size(), 1);
}
