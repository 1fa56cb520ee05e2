// The trip manager's dispatcher and refresh: the listed codes and nothing
// for the others, row codes, clamping of the current row, mark and unmark
// all, widths capped at 30000 twips, and the busy flag cleared on every way
// out.
#include "trip_manager_fixture.h"

#include "core/change_notifier.h"
#include "core/twips.h"
#include "tripmanager/trip_grid_rows.h"

#include <QSignalSpy>

#include <vector>

using namespace crv;
using crvtest::TripManagerTest;

namespace {

struct SeamRecorder {
    SeamRecorder()
    {
        TripManagerSeams& s = tripManagerSeams();
        s.editMarked = [this](frmTrpM&, TripManagerCommand c) { calls.append(int(c)); };
        s.printTrip = [this](frmTrpM&) { calls.append(13); };
        s.saveMarkedStretch = [this](frmTrpM&, int mode) { calls.append(1000 + mode); };
    }
    QList<int> calls;
};

TEST_F(TripManagerTest, ListedCodesReachTheirCommandsAndOthersDoNothing)
{
    makeTrip(TripGridRole::MainTrip, 6);
    frmTrpM& tm = openFocused();
    SeamRecorder seams;
    struct Case {
        int code;
        QList<int> seam;   // what the seams receive
    };
    const Case cases[] = {
        {4, {4}}, {5, {5}}, {6, {6}}, {7, {7}}, {8, {8}}, {13, {13}},
        {-3, {1000}}, {-8, {1001}}, {-9, {1002}},
        {0, {}}, {9, {}}, {12, {}}, {15, {}}, {99, {}}, {-4, {}}, {-5, {}}, {-7, {}}, {-10, {}},
    };
    tm.setCurrentCell(3, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        seams.calls.clear();
        int code = c.code;
        tm.tmMdi(code);
        EXPECT_EQ(code, c.code);
        // Compared as vectors: Qt's own comparison of two empty lists hands
        // memcmp a null pointer, which the sanitizer build reports.
        EXPECT_EQ(std::vector<int>(seams.calls.begin(), seams.calls.end()),
                  std::vector<int>(c.seam.begin(), c.seam.end()));
        EXPECT_EQ(tm.currentRow(), 3);
        EXPECT_EQ(tm.markedCount(), 0);
        EXPECT_FALSE(tm.gridBusy());
    }
}

TEST_F(TripManagerTest, RowCodesRenderTheirRowAndAreSetToZero)
{
    makeTrip(TripGridRole::MainTrip, 6);
    frmTrpM& tm = openFocused();
    QSignalSpy changes(tm.model(), &QAbstractItemModel::dataChanged);
    tm.setCurrentCell(2, 6);
    int code = 105;
    tm.tmMdi(code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(tm.currentRow(), 5);
    EXPECT_EQ(tm.currentColumn(), 1);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 4);
    // A row outside the trip renders nothing and moves nothing.
    for (int outside : {100, 107, 20100}) {
        SCOPED_TRACE(outside);
        changes.clear();
        code = outside;
        tm.tmMdi(code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(changes.size(), 0);
        EXPECT_EQ(tm.currentRow(), 5);
    }
}

TEST_F(TripManagerTest, MarkAllAndUnmarkAllLeaveTheOtherModeAndTheCurrentRow)
{
    for (TripGridRole role : {TripGridRole::MainTrip, TripGridRole::InsertFromTrip}) {
        SCOPED_TRACE(int(role));
        windows.clear();
        makeTrip(role, 5);
        frmTrpM& tm = openFocused(role);
        tm.setCurrentCell(4, 2);
        button(14)->setChecked(true);
        button(13)->setChecked(false);
        tm.tmMdi(TripManagerCommand::MarkAll);
        EXPECT_EQ(tm.markedCount(), 5);
        EXPECT_EQ(tm.statusPanels()->panelText(3), "5");
        EXPECT_TRUE(button(14)->isChecked());
        EXPECT_FALSE(button(13)->isChecked());
        EXPECT_EQ(tm.currentRow(), 4);
        EXPECT_TRUE(action("mnuBearbDel")->isEnabled());
        EXPECT_FALSE(tm.gridBusy());
        EXPECT_FALSE(tm.mouseSelecting());
        EXPECT_EQ(tm.model()->data(tm.model()->index(0, 2), Qt::BackgroundRole).value<QColor>(),
                  tm.model()->selectionBackColour());
        tm.tmMdi(TripManagerCommand::UnmarkAll);
        EXPECT_EQ(tm.markedCount(), 0);
        EXPECT_TRUE(button(13)->isChecked());
        EXPECT_FALSE(button(14)->isChecked());
        EXPECT_EQ(tm.currentRow(), 4);
        EXPECT_FALSE(action("mnuBearbDel")->isEnabled());
    }
    // An empty trip has nothing to mark.
    windows.clear();
    makeTrip(TripGridRole::MainTrip, 0);
    frmTrpM& empty = openFocused();
    empty.tmMdi(TripManagerCommand::MarkAll);
    EXPECT_EQ(empty.markedCount(), 0);
    EXPECT_FALSE(tripWaypoints[1].selected);
    EXPECT_FALSE(empty.gridBusy());
}

TEST_F(TripManagerTest, EnterCellChanhgeClampsTheRowAndWritesItBack)
{
    makeTrip(TripGridRole::MainTrip, 5);
    frmTrpM& tm = openFocused();
    struct Case {
        int asked, current;
    };
    const Case cases[] = {{3, 3}, {99, 5}, {5, 5}, {0, 1}, {-4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        int row = c.asked;
        tm.enterCellChanhge(row);
        EXPECT_EQ(row, c.current);
        EXPECT_EQ(tm.currentRow(), c.current);
        EXPECT_EQ(tm.markerRow(), c.current);
        EXPECT_EQ(selection[1], c.current);
    }
    // -999 places the marker again on the unchanged row.
    selection[1] = 2;
    int again = -999;
    tm.enterCellChanhge(again);
    EXPECT_EQ(again, -999);
    EXPECT_EQ(selection[1], 1);
}

TEST_F(TripManagerTest, RefreshKeepsTheCurrentRowInTheGridAndFollowsThePlacedWaypoint)
{
    makeTrip(TripGridRole::MainTrip, 8);
    makeTrip(TripGridRole::InsertFromTrip, 8);
    frmTrpM& main = openFocused();
    frmTrpM& insert = open(TripGridRole::InsertFromTrip);
    // The last waypoints went: the selection beyond the last row is clamped.
    selection[1] = 8;
    tripHeader.count = 5;
    main.tabRefr(false, true);
    EXPECT_EQ(main.model()->rowCount(), 5);
    EXPECT_EQ(selection[1], 5);
    EXPECT_EQ(main.currentRow(), 5);
    EXPECT_FALSE(main.gridBusy());
    // The map places waypoint 2: the main trip manager shows it, the other not.
    wpDragIndex = 2;
    selection[1] = 4;
    main.tabRefr(false, false);
    EXPECT_EQ(main.currentRow(), 2);
    // The trip being inserted keeps its own row, and leaves the main
    // trip's current waypoint alone.
    int insertRow = 4;
    insert.enterCellChanhge(insertRow);
    selection[1] = 2;
    insert.tabRefr(false, false);
    EXPECT_EQ(insert.currentRow(), 4);
    EXPECT_EQ(selection[1], 2);
    // Every row gone: one blank row, nothing busy.
    tripHeader.count = 0;
    main.tabRefr(false, true);
    EXPECT_EQ(main.model()->rowCount(), 1);
    EXPECT_EQ(main.currentRow(), 1);
    EXPECT_FALSE(main.gridBusy());
}

TEST_F(TripManagerTest, ReloadMakesTheFirstRowCurrentAndAppliesTheNewTripsWidths)
{
    makeTrip(TripGridRole::MainTrip, 6);
    frmTrpM& tm = openFocused();
    tm.setCurrentCell(5, 3);
    makeTrip(TripGridRole::MainTrip, 3);
    tripHeader.colWidths[2] = 1500;
    int code = 1;
    tm.tmMdi(code);
    EXPECT_EQ(tm.currentRow(), 1);
    EXPECT_EQ(tm.markerRow(), 1);
    EXPECT_EQ(tm.model()->rowCount(), 3);
    EXPECT_EQ(tm.columnWidthTwips(2), 1500);
}

TEST_F(TripManagerTest, ColumnWidthsAreStoredAndCappedAt30000Twips)
{
    makeTrip(TripGridRole::MainTrip, 3);
    frmTrpM& tm = openFocused();
    struct Case {
        int column, pixels, stored;
    };
    const Case cases[] = {{2, 100, 1500}, {4, 2000, 30000}, {5, 2500, 30000}, {6, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // As a user drags it.
        tm.grid()->setColumnWidth(c.column, c.pixels);
        tm.tmMdi(TripManagerCommand::SaveColumnWidths);
        EXPECT_EQ(tripHeader.colWidths[size_t(c.column)], c.stored);
        EXPECT_EQ(tm.grid()->columnPixelWidth(c.column), twipsToPixels(c.stored));
    }
    // A width dragged by the user survives a refresh.
    tm.grid()->setColumnWidth(3, 120);
    tm.tabRefr(false, false);
    EXPECT_EQ(tm.grid()->columnPixelWidth(3), 120);
    // Untouched widths keep their exact twips.
    EXPECT_EQ(tripHeader.colWidths[1], defaultTripColumnWidths[1]);
}

}  // namespace
