// A grid column widened to its texts: the view then shows each of them
// whole in its cell (bold ones in their bold width), a block reaching into
// the next columns does not widen the column, and a column wide enough
// already keeps its width.
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_fit.h"
#include "printing/ui/flex_grid_view.h"

#include <QFontMetricsF>
#include <QImage>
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

// A title in a fixed row over the scrolling columns is shown whole where
// its block has room and left out where it has not: the narrow week shows
// no sliver of its letters, the wide one all of them.
TEST(FlexGridFit, ATitleOverColumnsTooNarrowForItIsLeftOutWhole)
{
    FlexGrid g(3, 9);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, 1500);
    for (int c = 1; c < 9; ++c) {
        g.setColWidth(c, c < 5 ? 30 : 600);
        g.setText(0, c, c < 5 ? QStringLiteral("KW 9") : QStringLiteral("KW 10"));
    }
    ASSERT_TRUE(g.addSpan({0, 1, 1, 4}));
    ASSERT_TRUE(g.addSpan({0, 5, 1, 4}));
    FlexGridModel model;
    model.setGrid(std::move(g));
    FlexGridView view;
    view.setGridModel(&model);
    view.resize(500, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.grab().toImage();
    const auto inked = [&](QRect cell) {
        cell = QRect(view.viewport()->mapTo(&view, cell.topLeft()), cell.size()).adjusted(1, 1, -1, -1);
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                n += qGray(shot.pixel(x, y)) < 100;
        return n;
    };
    const QRect narrow = view.cellRect(0, 1).united(view.cellRect(0, 4));
    const QRect wide = view.cellRect(0, 5).united(view.cellRect(0, 8));
    ASSERT_GT(narrow.width(), 4);
    EXPECT_EQ(inked(narrow), 0) << "a sliver of the narrow week's title";
    EXPECT_GT(inked(wide), 10) << "the wide week's title is shown";
}
