// The grid view: fixed rows and columns stay in place when the rest
// scrolls, spans and hidden parts from the record, bars painted in the cell,
// widths in twips, the current cell, column edges dragged by the user.
#include "printing/ui/flex_grid_view.h"

#include "core/twips.h"

#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// A grid of 60 rows and 40 columns, two fixed rows and one fixed column,
// every cell named by its place.
FlexGrid namedGrid()
{
    FlexGrid g(60, 40);
    g.setFixedRows(2);
    g.setFixedCols(1);
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            g.setText(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, 900);
    return g;
}

struct ShownGrid {
    FlexGridModel model;
    FlexGridView view;
    explicit ShownGrid(FlexGrid g, QSize size = {600, 400})
    {
        model.setGrid(std::move(g));
        view.setGridModel(&model);
        view.resize(size);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
};

QColor pixelAt(const QImage& img, QPoint p) { return img.pixelColor(p); }

}  // namespace

TEST(FlexGridView, FixedRowsColumnsAndCornerStayWhenScrolled)
{
    ShownGrid s(namedGrid());
    FlexGridView& v = s.view;
    ASSERT_NE(v.frozenPart(0), nullptr);
    ASSERT_NE(v.frozenPart(1), nullptr);
    ASSERT_NE(v.frozenPart(2), nullptr);
    const int rowH = v.rowHeight(0);
    const QPoint header(v.cellRect(0, 5).center());
    const QPoint left(v.cellRect(10, 0).center());
    v.horizontalScrollBar()->setValue(400);
    v.verticalScrollBar()->setValue(300);
    QApplication::processEvents();
    // The corner still shows (0, 0), the top rows follow sideways only, the
    // left column follows downwards only.
    EXPECT_EQ(v.cellAtPoint(QPoint(5, 5)), qMakePair(0, 0));
    EXPECT_EQ(v.cellAtPoint(QPoint(5, rowH + 5)), qMakePair(1, 0));
    const auto top = v.cellAtPoint(header);
    EXPECT_EQ(top.first, 0);
    EXPECT_GT(top.second, 5);
    const auto side = v.cellAtPoint(left);
    EXPECT_EQ(side.second, 0);
    EXPECT_GT(side.first, 10);
    // Below and right of the frozen parts the scrolled cells show.
    const auto body = v.cellAtPoint(QPoint(v.fixedWidth() + 5, v.fixedHeight() + 5));
    EXPECT_GE(body.first, 2);
    EXPECT_GE(body.second, 1);
    EXPECT_GT(body.first, 2);
    // Scrolling to a cell brings it out from under the frozen parts.
    v.scrollTo(s.model.index(3, 2));
    QApplication::processEvents();
    const QRect r = v.cellRect(3, 2);
    EXPECT_GE(r.top(), v.fixedHeight());
    EXPECT_GE(r.left(), v.fixedWidth());
}

TEST(FlexGridView, SpansHiddenPartsWidthsAndCurrentCellFollowTheRecord)
{
    FlexGrid g = namedGrid();
    g.setColWidth(3, 0);           // the standard width
    g.setColWidth(4, 1500);        // 100 pixels
    g.setColHidden(6, true);
    g.setRowHidden(4, true);
    g.setRowHeight(5, 600);        // 40 pixels
    g.addSpan({0, 2, 1, 3});       // a header block
    g.addSpan({7, 1, 1, 10});      // a band in the body
    g.currentRow = 8;
    g.currentCol = 3;
    ShownGrid s(std::move(g));
    FlexGridView& v = s.view;
    EXPECT_EQ(v.columnWidth(4), 100);
    EXPECT_EQ(v.columnWidthTwips(4), 1500);
    EXPECT_EQ(v.columnWidthTwips(3), FlexGridView::defaultColWidthTwips);
    EXPECT_EQ(v.columnWidthTwips(6), 0);
    EXPECT_TRUE(v.isRowHidden(4));
    EXPECT_EQ(v.rowHeight(5), 40);
    EXPECT_EQ(v.rowSpan(7, 1), 1);
    EXPECT_EQ(v.columnSpan(7, 1), 10);
    EXPECT_EQ(v.frozenPart(0)->columnSpan(0, 2), 3);   // the header part holds its block
    EXPECT_EQ(v.frozenPart(0)->columnSpan(7, 1), 1);   // the body's blocks are not its own
    EXPECT_EQ(v.currentIndex(), s.model.index(8, 3));
    // A new record replaces the old layout whole.
    FlexGrid small(3, 2);
    s.model.setGrid(small);
    EXPECT_EQ(v.frozenPart(0), nullptr);
    EXPECT_EQ(v.columnSpan(0, 0), 1);
    EXPECT_FALSE(v.isRowHidden(1));
    // Fixed rows again: the frozen parts come back with the new record's
    // layout and nothing of the first one's.
    FlexGrid again = namedGrid();
    again.addSpan({0, 5, 1, 2});
    s.model.setGrid(again);
    QApplication::processEvents();
    ASSERT_NE(v.frozenPart(0), nullptr);
    EXPECT_TRUE(v.frozenPart(0)->isVisible());
    EXPECT_EQ(v.frozenPart(0)->columnSpan(0, 2), 1);
    EXPECT_EQ(v.frozenPart(0)->columnSpan(0, 5), 2);
    EXPECT_EQ(v.frozenPart(0)->columnWidth(4), 60);
    EXPECT_EQ(v.cellAtPoint(QPoint(5, 5)), qMakePair(0, 0));
}

// The rows of a record of another height, shown before one whose rows all
// take the standard height, stand at the standard height again in every
// part; so do the rows the first record hid.
TEST(FlexGridView, RowHeightsOfAnEarlierRecordNeverStay)
{
    FlexGrid tall = namedGrid();
    tall.setRowHeight(1, 600);    // a fixed row, 40 pixels
    tall.setRowHeight(30, 600);   // a body row
    ShownGrid s(std::move(tall));
    FlexGridView& v = s.view;
    ASSERT_EQ(v.rowHeight(30), 40);
    const int standard = v.rowHeight(10);
    ASSERT_NE(standard, 40);
    for (bool hideFirst : {false, true}) {
        SCOPED_TRACE(hideFirst);
        FlexGrid first = namedGrid();
        first.setRowHeight(1, 600);
        first.setRowHeight(30, 600);
        if (hideFirst)
            first.setRowHidden(20, true);
        s.model.setGrid(std::move(first));
        s.model.setGrid(namedGrid());
        QApplication::processEvents();
        for (QTableView* part : {static_cast<QTableView*>(&v), v.frozenPart(0), v.frozenPart(1), v.frozenPart(2)}) {
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->rowHeight(1), standard);
        }
        for (QTableView* part : {static_cast<QTableView*>(&v), v.frozenPart(1)}) {
            EXPECT_EQ(part->rowHeight(30), standard);
            EXPECT_FALSE(part->isRowHidden(20));
        }
        EXPECT_EQ(v.cellRect(31, 3).top() - v.cellRect(29, 3).top(), 2 * standard);
    }
}

TEST(FlexGridView, BarsArePaintedOverTheBackground)
{
    FlexGrid g(3, 3);
    g.setColWidth(1, 1500);   // 100 pixels
    g.setBackColor(1, 1, 0xFFFFFF);
    g.addBar(1, 1, GridBar{0.5, 1.0, 0.5, 0x0000FF});   // red, right half, lower half
    ShownGrid s(std::move(g));
    const QRect cell = s.view.cellRect(1, 1);
    const QImage img = s.view.grab().toImage();
    EXPECT_EQ(pixelAt(img, cell.topLeft() + QPoint(75, cell.height() - 4)), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(img, cell.topLeft() + QPoint(25, cell.height() - 4)), QColor(255, 255, 255));
    EXPECT_EQ(pixelAt(img, cell.topLeft() + QPoint(75, 2)), QColor(255, 255, 255));
}

TEST(FlexGridView, DraggingAColumnEdgeInTheFixedRowsSetsItsWidth)
{
    ShownGrid s(namedGrid());
    FlexGridView& v = s.view;
    QSignalSpy resized(&v, &FlexGridView::columnResized);
    const QRect c2 = v.cellRect(0, 2);
    QWidget* vp = v.frozenPart(0)->viewport();
    const QPoint edge = vp->mapFrom(&v, QPoint(c2.right() + 1, c2.center().y()));
    QTest::mousePress(vp, Qt::LeftButton, {}, edge);
    QTest::mouseMove(vp, edge + QPoint(40, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, edge + QPoint(40, 0));
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized[0][0].toInt(), 2);
    EXPECT_EQ(resized[0][1].toInt(), pixelsToTwips(60 + 40));
    EXPECT_EQ(s.model.grid().colWidth(2), pixelsToTwips(100));
    EXPECT_EQ(v.frozenPart(0)->columnWidth(2), 100);
    // In the body, and with resizing off, the edge is no grip.
    v.setUserResizeColumns(false);
    QTest::mousePress(vp, Qt::LeftButton, {}, edge + QPoint(40, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, edge + QPoint(80, 0));
    EXPECT_EQ(resized.count(), 1);
}

TEST(FlexGridView, DoubleClicksInFrozenPartsAreReported)
{
    ShownGrid s(namedGrid());
    QSignalSpy clicks(&s.view, &FlexGridView::cellDoubleClicked);
    QWidget* vp = s.view.frozenPart(1)->viewport();
    const QPoint p = vp->mapFrom(&s.view, s.view.cellRect(5, 0).center());
    QTest::mouseDClick(vp, Qt::LeftButton, {}, p);
    ASSERT_GE(clicks.count(), 1);
    EXPECT_EQ(clicks.last()[0].toInt(), 5);
    EXPECT_EQ(clicks.last()[1].toInt(), 0);
}

TEST(FlexGridView, Screenshot)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    FlexGrid g = namedGrid();
    g.addSpan({0, 2, 1, 3});
    g.setText(0, 2, QStringLiteral("a header block"));
    g.addSpan({7, 1, 1, 10});
    g.setText(7, 1, QStringLiteral("a band across ten columns"));
    for (int c = 1; c < 11; ++c)
        g.setBackColor(7, c, 0x00FF00);
    g.addBar(9, 3, GridBar{0.25, 1.0, 0.3, 0x00C000});
    g.addBar(9, 4, GridBar{0.0, 0.6, 0.3, 0x00C000});
    ShownGrid s(std::move(g));
    s.view.horizontalScrollBar()->setValue(120);
    s.view.verticalScrollBar()->setValue(60);
    QApplication::processEvents();
    QDir().mkpath(dir);
    s.view.grab().save(QDir(dir).filePath(QStringLiteral("flex_grid_view.png")));
}

TEST(FlexGridView, ALongTablesBlocksInTheFixedColumnShowWhereverItScrolls)
{
    // A number over each pair of rows, as the fuel table has one per port.
    FlexGrid g(4000, 6);
    g.setFixedRows(2);
    g.setFixedCols(1);
    for (int r = 2; r + 1 < g.rows(); r += 2)
        g.addSpan({r, 0, 2, 1});
    ShownGrid s(std::move(g));
    FlexGridView& v = s.view;
    QTableView* numbers = v.frozenPart(1);
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->rowSpan(2, 0), 2);
    EXPECT_EQ(numbers->rowSpan(20, 0), 2);
    // A block set apart by hand keeps that until it is set back.
    v.setRowSpansShown(3000, false);
    const auto scrollTo = [&](int row) {
        v.verticalScrollBar()->setValue(v.rowViewportPosition(row) + v.verticalScrollBar()->value());
        QApplication::processEvents();
    };
    scrollTo(3000);
    EXPECT_EQ(numbers->rowSpan(3000, 0), 1);
    EXPECT_EQ(numbers->rowSpan(3002, 0), 2);
    v.setRowSpansShown(3000, true);
    EXPECT_EQ(numbers->rowSpan(3000, 0), 2);
    v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(numbers->rowSpan(3996, 0), 2);
    // The part scrolled by itself (a wheel over it) sets its blocks as well.
    numbers->verticalScrollBar()->setValue(numbers->rowViewportPosition(1500) + numbers->verticalScrollBar()->value());
    EXPECT_EQ(numbers->rowSpan(1500, 0), 2);
}
