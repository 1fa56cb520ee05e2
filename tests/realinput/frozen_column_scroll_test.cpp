// The grids whose first columns stand frozen at the left (the trip
// manager's Name column, the timetable's and the fuel table's fixed
// columns), scrolled sideways as a user scrolls them: one click on the
// scroll bar's right arrow after another, in a tiled and in a narrow
// window. After every click the column standing next to the frozen part
// shows on the screen exactly as it did while it stood whole further
// right, pixel for pixel, header and cells; the clicks reach every column
// and the last one stands whole at the end. One click used to slide the
// trip manager's Länge column half under the Name column, so that
// 81.71667 read ".667".
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "fuel/ui/frmFuelC.h"
#include "printing/flex_grid.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>

#include <map>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class FrozenColumnScrollTest : public SampleTimetableTest {
protected:
    // What a run of clicks found wrong, one line each.
    struct Run {
        std::vector<std::string> faults;
        int clicks = 0;
    };

    // Clicks the right arrow of `grid`'s horizontal scroll bar until it
    // moves no more. `frozenEdge` is where the scrolling cells begin (the
    // grid's coordinates); `columns` are the scrolling columns in their
    // order; the pictures compared reach from the grid's top down to
    // `bottom`.
    static Run clickThroughColumns(QTableView* grid, int frozenEdge, const std::vector<int>& columns, int bottom)
    {
        Run run;
        QScrollBar* bar = grid->horizontalScrollBar();
        const QPoint arrow(bar->width() - bar->height() / 2, bar->height() / 2);
        const int right = grid->viewport()->geometry().right();
        const auto left = [grid](int c) { return grid->viewport()->x() + grid->columnViewportPosition(c); };
        std::map<int, QImage> whole;   // each column's picture where it first stood whole
        // A column stands whole with the blocks its cells lie in (a heading
        // over several columns): a block cut at the edge shows no text.
        const auto standsWhole = [&](int from, int to) {
            return left(from) >= frozenEdge && left(to) + grid->columnWidth(to) - 1 <= right;
        };
        const auto wholeWithBlocks = [&](int c) {
            const auto* fg = qobject_cast<const crv::FlexGridView*>(grid);
            if (!fg || !fg->gridModel())
                return standsWhole(c, c);
            const crv::FlexGrid& g = fg->gridModel()->grid();
            for (int r = 0; r < g.rows() && grid->viewport()->y() + grid->rowViewportPosition(r) < bottom; ++r)
                if (const crv::GridSpan sp = g.spanAt(r, c); !standsWhole(sp.col, sp.col + sp.colSpan - 1))
                    return false;
            return standsWhole(c, c);
        };
        const auto record = [&](const QImage& shot) {
            for (int c : columns) {
                if (wholeWithBlocks(c) && !whole.count(c))
                    whole[c] = shot.copy(left(c), 0, grid->columnWidth(c), bottom);
            }
        };
        record(screenShotOf(grid));
        for (size_t k = 1; k < columns.size() + 3; ++k) {
            const int before = bar->value();
            clickAt(bar, arrow);
            programTookInput();
            letRun(50);
            if (bar->value() == before)
                break;
            ++run.clicks;
            const QImage shot = screenShotOf(grid);
            if (k >= columns.size()) {
                run.faults.push_back("click " + std::to_string(k) + " scrolled past the last column");
                break;
            }
            const int c = columns[k];
            const auto it = whole.find(c);
            if (it == whole.end()) {
                run.faults.push_back("column " + std::to_string(c) + " was never seen whole before it came to the edge");
            } else if (shot.copy(frozenEdge, 0, it->second.width(), bottom) != it->second) {
                run.faults.push_back("click " + std::to_string(k) + ": column " + std::to_string(c) +
                                     " beside the frozen part does not look as it did whole");
            }
            record(shot);
        }
        const int last = columns.back();
        if (left(last) + grid->columnWidth(last) - 1 > right)
            run.faults.push_back("the last column does not stand whole at the end");
        if (run.clicks + 1 < int(columns.size()) && left(columns.front()) >= frozenEdge)
            run.faults.push_back("the clicks never moved on");
        return run;
    }

    // The shown columns of a table from `first` on.
    static std::vector<int> shownColumns(const QTableView* grid, int first)
    {
        std::vector<int> out;
        for (int c = first; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
                out.push_back(c);
        return out;
    }

    // The info window and the small map, which stand over the document
    // windows' scroll bars, closed from the View menu.
    void hideToolWindows()
    {
        for (const char* item : {"mnuViewInfo", "mnuViewLitmap"}) {
            QAction* a = frame->action(QString::fromLatin1(item));
            ASSERT_NE(a, nullptr);
            if (a->isChecked())
                chooseMenuItem(QString::fromLatin1(item));
            ASSERT_TRUE(waitUntil([a] { return !a->isChecked(); }));
        }
    }

    // The program on a short trip, the tool windows closed, with a
    // timetable of `ports` ports and its fuel table open: their windows.
    void startWithTimetable(int ports, frmFpM*& timetable, frmFuelC*& fuel)
    {
        const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
        startMaximised(trip);
        hideToolWindows();
        timetable = &openTimetableFile(QStringLiteral("SOMMER.FPL"), sampleTimetable(ports, true));
        ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
        fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
        ASSERT_NE(fuel, nullptr);
    }

    // The window of that name restored and made narrow (its frame 420
    // pixels wide), or tiled with the others (Fenster > Nebeneinander).
    void arrange(const QString& name, bool narrow)
    {
        QMdiSubWindow* sw = frame->subWindowOf(name);
        ASSERT_NE(sw, nullptr);
        if (sw->isMaximized())
            clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
        ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
        if (narrow) {
            sw->resize(420, 520);
            sw->move(0, 0);
        } else {
            chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        }
        frame->mdiArea()->setActiveSubWindow(sw);
        ASSERT_TRUE(waitUntil([this, sw, name, narrow] {
            return frame->activeDocumentName() == name && (narrow ? sw->width() == 420 : sw->width() < frame->mdiArea()->width());
        }));
        letRun(200);
    }
};

}  // namespace

TEST_F(FrozenColumnScrollTest, TheTripManagerScrollsByWholeColumnsTiledAndNarrow)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"Hamburg", -9.96667f, 53.5333f}, {"Cuxhaven", -8.71667f, 53.8833f},
                     {"Elbe 1", -8.1f, 54.0f}, {"Colombo", -81.71667f, 6.95f}, {"Male", -73.5f, 4.17f}});
    startMaximised(trip);
    hideToolWindows();
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    TripGridView* grid = tm->grid();
    const QString name = frmTrpM::windowName(TripGridRole::MainTrip);
    for (bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "narrow" : "tiled");
        arrange(name, narrow);
        grid->horizontalScrollBar()->setValue(0);
        letRun(100);
        const QWidget* frozen = grid->frozenView();
        ASSERT_TRUE(frozen->isVisible());
        const int edge = frozen->geometry().right() + 1;
        const int bottom = grid->viewport()->y() + grid->rowViewportPosition(4) + grid->rowHeight(4);
        const Run run = clickThroughColumns(grid, edge, shownColumns(grid, 2), bottom);
        for (const std::string& f : run.faults)
            ADD_FAILURE() << f;
        EXPECT_GE(run.clicks, 1);
    }
}

TEST_F(FrozenColumnScrollTest, TheTimetableAndTheFuelTableScrollByWholeColumnsTiledAndNarrow)
{
    frmFpM* timetable = nullptr;
    frmFuelC* fuel = nullptr;
    ASSERT_NO_FATAL_FAILURE(startWithTimetable(5, timetable, fuel));
    const struct {
        const char* name;
        FlexGridView* grid;
    } windows[] = {{"frmFpM", timetable->grid()}, {"frmFuelC", fuel->grid()}};
    for (const auto& w : windows)
        for (bool narrow : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (narrow ? " narrow" : " tiled"));
            arrange(QString::fromLatin1(w.name), narrow);
            FlexGridView* grid = w.grid;
            // The columns kept in view: the fixed ones, and the fuel table's
            // Name column beside them where the window is wide enough.
            const int fixedCols = grid->keptColumnCount();
            ASSERT_GE(fixedCols, grid->gridModel()->grid().fixedCols());
            ASSERT_GT(fixedCols, 0);
            grid->horizontalScrollBar()->setValue(0);
            letRun(100);
            const int edge = grid->viewport()->x() + grid->fixedWidth();
            const int rows = std::min(grid->gridModel()->grid().rows(), grid->gridModel()->grid().fixedRows() + 4);
            const int bottom = grid->viewport()->y() + grid->rowViewportPosition(rows - 1) + grid->rowHeight(rows - 1);
            const Run run = clickThroughColumns(grid, edge, shownColumns(grid, fixedCols), bottom);
            for (const std::string& f : run.faults)
                ADD_FAILURE() << f;
            EXPECT_GE(run.clicks, 1);
        }
}

// The fuel table and the timetable of many ports, wheeled down over their
// cells a notch at a time through the X server, tiled: after every notch
// the row standing right under the frozen header rows shows on the screen
// exactly as it did while it stood whole further down, pixel for pixel
// across the window, its frozen cells too. One notch used to leave a row
// cut through its middle under the header rows.
TEST_F(FrozenColumnScrollTest, TheFuelTableAndTheTimetableWheelByWholeRows)
{
    frmFpM* timetable = nullptr;
    frmFuelC* fuel = nullptr;
    ASSERT_NO_FATAL_FAILURE(startWithTimetable(80, timetable, fuel));
    const struct {
        const char* name;
        FlexGridView* grid;
    } windows[] = {{"frmFuelC", fuel->grid()}, {"frmFpM", timetable->grid()}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        arrange(QString::fromLatin1(w.name), false);
        FlexGridView* grid = w.grid;
        const FlexGrid& g = grid->gridModel()->grid();
        ASSERT_GT(g.fixedRows(), 0);
        grid->verticalScrollBar()->setValue(0);
        letRun(100);
        const int edge = grid->viewport()->y() + grid->fixedHeight();
        const int left = grid->viewport()->x(), width = grid->viewport()->width();
        const int bottom = grid->viewport()->geometry().bottom();
        const auto top = [grid](int r) { return grid->viewport()->y() + grid->rowViewportPosition(r); };
        std::map<int, QImage> whole;   // each row's picture where it first stood whole
        // A row stands whole with the blocks its cells lie in (a port's
        // name over its two rows): a block cut at the edge shows no text.
        const auto standsWhole = [&](int from, int to) {
            return top(from) >= edge && top(to) + grid->rowHeight(to) - 1 <= bottom;
        };
        const auto wholeWithBlocks = [&](int r) {
            for (int c = 0; c < g.cols(); ++c)
                if (const GridSpan sp = g.spanAt(r, c); !standsWhole(sp.row, sp.row + sp.rowSpan - 1))
                    return false;
            return standsWhole(r, r);
        };
        const auto record = [&](const QImage& shot) {
            for (int r = g.fixedRows(); r < g.rows(); ++r) {
                const int h = grid->rowHeight(r);
                if (h > 0 && wholeWithBlocks(r) && !whole.count(r))
                    whole[r] = shot.copy(left, top(r), width, h);
            }
        };
        record(screenShotOf(grid));
        pointerTo(grid->viewport(), QPoint(grid->viewport()->width() / 2, grid->viewport()->height() * 2 / 3));
        QScrollBar* bar = grid->verticalScrollBar();
        int notches = 0;
        for (; notches < 12 && bar->value() < bar->maximum(); ++notches) {
            const int before = bar->value();
            buttonDown(5);
            buttonUp(5);
            ASSERT_TRUE(waitUntil([&] { return bar->value() != before; }));
            programTookInput();
            letRun(50);
            const QImage shot = screenShotOf(grid);
            // The row under the header rows: the one whose cells cover the edge.
            int r = g.fixedRows();
            while (r < g.rows() && top(r) + grid->rowHeight(r) <= edge)
                ++r;
            ASSERT_LT(r, g.rows());
            const auto it = whole.find(r);
            if (it == whole.end())
                ADD_FAILURE() << "notch " << notches + 1 << ": row " << r << " was never seen whole before it came under the header";
            else if (top(r) != edge || shot.copy(left, edge, width, it->second.height()) != it->second)
                ADD_FAILURE() << "notch " << notches + 1 << ": row " << r << " under the header rows does not look as it did whole"
                              << " (it starts " << edge - top(r) << " pixels above their edge)";
            record(shot);
        }
        EXPECT_GE(notches, 2) << "the wheel scrolled the rows";
    }
}
