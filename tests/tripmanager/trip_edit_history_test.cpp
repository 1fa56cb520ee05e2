// The trip manager's edits in the trip's own undo history: each edit of the
// main trip is one entry, and undo gives back the trip as it was before the
// edit, redo as it was after it.
#include "core/module1.h"
#include "core/settings_state.h"
#include "testsupport.h"
#include "trip/trip_undo.h"
#include "tripmanager/trip_cell_edit.h"
#include "tripmanager/trip_edit_commands.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_undo_seam.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <functional>

using namespace crv;
using crvtest::script;

namespace {

// Name and position of every waypoint: what the edits move around.
QStringList tripText()
{
    QStringList list;
    for (int i = 1; i <= tripHeader.count; ++i) {
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        list << QStringLiteral("%1 %2 %3 %4").arg(w.number).arg(w.name).arg(w.lon).arg(w.lat);
    }
    return list;
}

void makeTrip(int n)
{
    tripHeader.count = int16_t(n);
    tripWaypoints.assign(size_t(n) + 3, TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        // Longitude and latitude differ in sign and from waypoint to waypoint, so a record that
        // returns to the wrong place, or with its position swapped, changes the text.
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.name = QStringLiteral("WP%1").arg(i);
        w.number = int16_t(i);
        w.lon = float(i);
        w.lat = float(-i);
    }
}

}  // namespace

TEST(TripEditHistory, UndoAndRedoOfEveryEdit)
{
    // The recorder the frame plugs in.
    const TripUndoRecorder previous = plugTripUndoRecorder(
        [](TripUndoAction action, const QString& waypoints) { undoR(int(action), waypoints); });
    // The action is kept as the integer that undoR receives, to be compared with the one stored on
    // the undo stack.
    struct Case {
        const char* name;
        int action;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"delete", 3, [] {
             tripWaypoints[2].selected = tripWaypoints[5].selected = true;
             deleteMarkedWaypoints(mainTripTarget(), 1);
         }},
        {"cut", 2, [] {
             tripWaypoints[1].selected = tripWaypoints[6].selected = true;
             cutMarkedWaypoints(mainTripTarget(), 1);
         }},
        {"paste", 4, [] {
             wpClipboard.assign(2, TripWaypoint{});
             wpClipboard[0].name = QStringLiteral("c0");
             wpClipboard[1].name = QStringLiteral("c1");
             wpClipboardUBound = 1;
             // Answer 0 pastes before row 3, so c0 and c1 take indices 3 and 4 and the trip grows
             // from 6 to 8.
             script().push(0);
             pasteWaypointClipboard(mainTripTarget(), 3);
         }},
        {"reverse", 1, [] {
             tripWaypoints[2].selected = tripWaypoints[5].selected = true;
             // Marks on 2 and 5 leave a gap, so the command asks first. Answer 0 agrees, and WP2
             // to WP5 are turned around.
             script().push(0);
             reverseMarkedWaypoints(mainTripTarget());
         }},
        {"cell", 1, [] {
             const TripEditTarget t = mainTripTarget();
             // The last argument is the cell's text before the edit, read while the longitude is
             // still 4.
             endCellEdit(t, 4, int(TripGridColumn::Lon), QStringLiteral("-12.5"),
                         cellEditorText(t, 4, int(TripGridColumn::Lon)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(6);
        // Starting from an empty history makes the count of 1 below prove that one edit is one
        // entry, including a cut or paste that touches several waypoints.
        tripUndo().clear();
        const QStringList before = tripText();
        c.edit();
        const QStringList after = tripText();
        // If the edit had changed nothing, the comparisons after undo and redo would hold without
        // testing anything.
        ASSERT_NE(after, before);
        ASSERT_EQ(tripUndo().undoStack().count(), 1);
        EXPECT_EQ(tripUndo().undoStack().top().aktion, c.action);
        // The count must come back along with the records, because tripText stops at
        // tripHeader.count. For the delete it goes from 6 to 4, back to 6 with undo and to 4 again
        // with redo.
        EXPECT_EQ(tripUndo().undo(tripWaypoints, tripHeader.count), UndoResult::Applied);
        EXPECT_EQ(tripText(), before);
        EXPECT_EQ(tripUndo().redo(tripWaypoints, tripHeader.count), UndoResult::Applied);
        EXPECT_EQ(tripText(), after);
    }
    // The recorder is global, so the earlier one is put back for the tests that follow.
    plugTripUndoRecorder(previous);
}
