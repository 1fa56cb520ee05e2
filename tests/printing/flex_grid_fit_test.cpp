// A grid column widened to its texts: the view then shows each of them
// whole in its cell (bold ones in their bold width), a block reaching into
// the next columns does not widen the column, and a column wide enough
// already keeps its width.
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_fit.h"
#include "printing/ui/flex_grid_view.h"

#include <QFontMetricsF>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

FlexGrid fitGrid()
{
    FlexGrid g(5, 4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, 900);
    g.setText(0, 0, QStringLiteral("Hafen"));
    g.setText(1, 0, QStringLiteral("Bremerhaven Columbuskaje"));
    g.setText(2, 0, QStringLiteral("Kristiansand Vestre Havn"));
    g.setBold(2, 0, true);
    g.setText(3, 0, QStringLiteral("Aberdeen"));
    return g;
}

// How many pixels the cell's text needs beyond the room the view gives it.
double missingPixels(const FlexGridView& view, const FlexGridModel& model, int r, int c)
{
    const GridCell& cell = model.grid().cell(r, c);
    const double needed = QFontMetricsF(model.font(cell)).horizontalAdvance(cell.text) + 2 * flexCellPadding;
    return needed - view.cellRect(r, c).width();
}

}  // namespace

TEST(FlexGridFit, EveryTextOfTheColumnIsShownWholeAfterwards)
{
    FlexGrid g = fitGrid();
    // A title across the first three columns: its room is the block's.
    g.setText(4, 0, QStringLiteral("Leistung der Hilfsdiesel über alle Tage der Reise"));
    ASSERT_TRUE(g.addSpan({4, 0, 1, 3}));
    FlexGridModel model;
    {
        FlexGridModel before;
        before.setGrid(FlexGrid(g));
        FlexGridView view;
        view.setGridModel(&before);
        view.resize(800, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_GT(missingPixels(view, before, 2, 0), 0) << "the bold name was cut before";
    }
    widenColumnToTexts(g, 0);
    model.setGrid(std::move(g));
    FlexGridView view;
    view.setGridModel(&model);
    view.resize(800, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (int r = 0; r < 4; ++r)
        EXPECT_LE(missingPixels(view, model, r, 0), 0) << model.grid().text(r, 0).toStdString();
    // The block's text would need far more than the widest name.
    const double title = QFontMetricsF(model.font(model.grid().cell(4, 0))).horizontalAdvance(model.grid().text(4, 0));
    EXPECT_LT(view.cellRect(1, 0).width(), title) << "the block widened the column";
}

TEST(FlexGridFit, AColumnWideEnoughKeepsItsWidth)
{
    FlexGrid g = fitGrid();
    g.setColWidth(0, 6000);
    widenColumnToTexts(g, 0);
    EXPECT_EQ(g.colWidth(0), 6000);
    // Nor do the other columns change.
    widenColumnToTexts(g, 2);
    EXPECT_EQ(g.colWidth(2), 900);
}
