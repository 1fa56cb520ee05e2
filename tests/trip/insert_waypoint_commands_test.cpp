// Inserting a copy of the current waypoint before or after it, and points
// between two waypoints: where the copy goes and what it holds, the placing
// it starts, the waypoint limit, the choice among stacked waypoints, and the
// user's clipboard and selection put back on every way out.
#include "core/file_command_state.h"
#include "core/settings_state.h"
#include "trip/insert_waypoint_commands.h"
#include "trip/waypoint_insert.h"
#include "trip_undo_support.h"

using namespace crv;
using namespace triptest;

namespace {

// Runs the two trip commands, inserting a copy of the current waypoint and inserting points
// between waypoints, on sample trips, then compares the shared globals they touch. Trip,
// selection, clipboard and placing state are global, so the fixture sets a known clipboard before
// each test and resets the hooks and placing afterwards. The tests fill a trip, set the selection,
// replace the chooser hook where waypoints are stacked, call the command and check both its result
// and what it must leave alone. Waypoints and selection entries count from 1, clipboard records
// from 0.
class InsertCommandTest : public UndoTest {
protected:
    void SetUp() override
    {
        UndoTest::SetUp();
        setDefTxt(DefTxtEntry::WaypointName, QStringLiteral("new"));
        wpDragActive = 0;
        wpDragIndex = 0;
        // A clipboard of five records, reversed by the user.
        wpClipboard = sampleWaypoints(5, 99, false);
        // Drops the element at index 0, so the records named below sit at 0 to 4 and agree with
        // the upper bound of 4.
        wpClipboard.erase(wpClipboard.begin());
        for (int i = 0; i < 5; ++i)
            wpClipboard[size_t(i)].name = QStringLiteral("C%1").arg(i + 1);
        wpClipboardUBound = 4;
        wpClipboardReversed = true;
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own reset. Some hooks capture that test's
        // locals by reference, so they must not outlive it.
        waypointInsertHooks() = {};
        wpDragActive = 0;
        wpDragIndex = 0;
        wpClipboard.clear();
        wpClipboardUBound = -1;
        wpClipboardReversed = false;
        UndoTest::TearDown();
    }
    // Short names: "3" for sample waypoint 3; the copy is "new".
    static QStringList shortNames() { return UndoTest::shortNames(QStringLiteral("new")); }
};

}  // namespace

TEST_F(InsertCommandTest, TheCopyGoesNextToTheCurrentWaypointAndIsPlaced)
{
    struct Case {
        const char* name;
        int trip, at;
        bool before;
        QStringList want;
        int newIndex;
    } cases[] = {
        {"after 2 of 3", 3, 2, false, {"1", "2", "new", "3"}, 3},
        {"before 2 of 3", 3, 2, true, {"1", "new", "2", "3"}, 2},
        {"after the last", 3, 3, false, {"1", "2", "3", "new"}, 4},
        {"before the first", 3, 1, true, {"new", "1", "2", "3"}, 1},
        {"empty trip (the map's first click)", 0, 0, false, {"new"}, 1},
        {"current behind the end: after the last", 3, 40, false, {"1", "2", "3", "new"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(c.trip);
        // Emptied after the trip is made, so the check at the end of the row sees only what the
        // insertion itself records.
        tripUndo().clear();
        current(c.at);
        // The row before left this nonzero; without the reset the check for a started placing
        // would pass on the old value.
        wpDragActive = 0;
        ASSERT_TRUE(insertCopyOfCurrentWaypoint(c.before));
        EXPECT_EQ(shortNames(), c.want);
        // Inserting after waypoint 2 gives 3, before it gives 2. With current at 40 in a trip of 3
        // the position falls back to the last waypoint, so the copy gets 4.
        EXPECT_EQ(wpDragIndex, c.newIndex);
        EXPECT_NE(wpDragActive, 0);
        EXPECT_EQ(selection[1], c.newIndex) << "the new waypoint is the current one";
        EXPECT_EQ(tripWaypoints[size_t(c.newIndex)].number, c.newIndex);
        EXPECT_TRUE(tripHeader.modified);
        // The map records the insertion once the waypoint is placed.
        EXPECT_TRUE(tripUndo().undoStack().isEmpty());
    }
}

TEST_F(InsertCommandTest, TheCopyKeepsPositionTimeShiftAndDivisorOnly)
{
    makeTrip(2);
    TripWaypoint& cur = tripWaypoints[2];
    cur.kind = DestinationPoint;
    cur.setTimeShift(QStringLiteral("1,5"));
    // Zero is copied as it stands, although the value serves as a divisor; the copy is expected to
    // hold 0 too.
    cur.rateDist = 0;
    cur.selected = true;
    cur.hidden = true;
    // A copy by value, taken after all the changes above. The reference cur is not used past the
    // insertion, which may move the elements.
    const TripWaypoint was = cur;
    current(2);
    ASSERT_TRUE(insertCopyOfCurrentWaypoint(false));
    const TripWaypoint& w = tripWaypoints[3];
    EXPECT_EQ(w.lon, was.lon);
    EXPECT_EQ(w.lat, was.lat);
    EXPECT_EQ(w.timeShift, was.timeShift);
    EXPECT_EQ(w.rateDist, 0.f);
    EXPECT_EQ(w.name, QStringLiteral("new"));
    // The kind is not inherited: the source is a DestinationPoint, the copy an ordinary sea
    // waypoint.
    EXPECT_EQ(w.kind, SeaWaypoint);
    for (float v : {w.bunker, w.cumDist, w.portDist, w.meRate, w.fuelUsed, w.aeFuel, w.portFuel, w.meFuel, w.aeRate,
                    w.fuelStock, w.speed})
        EXPECT_EQ(v, 0.f);
    EXPECT_FALSE(w.selected);
    EXPECT_FALSE(w.hidden);
    EXPECT_EQ(tripWaypoints[2], was) << "the current waypoint itself is untouched";
}

TEST_F(InsertCommandTest, TheClipboardIsPutBackOnEveryWayOut)
{
    struct Case {
        const char* name;
        int trip;
        bool cancelChoice;
        bool inserted;
    } cases[] = {
        {"inserted", 4, false, true},
        {"a full trip: the limit message", maxTripWaypoints, false, false},
        {"one place left", maxTripWaypoints - 1, false, true},
        {"the choice among stacked waypoints cancelled", 4, true, false},
    };
    // The contents are compared as well as bound and direction, because a command that borrows the
    // clipboard could restore one and lose the other.
    const std::vector<TripWaypoint> clip = wpClipboard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(c.trip);
        current(2);
        if (c.cancelChoice) {
            // A second entry makes the selection ambiguous, which brings up the chooser. The hook
            // answers with a count of 0, which means cancelled.
            selection[2] = 3;
            selectionCount = 2;
            waypointInsertHooks().chooseStackedWaypoint = [](const QString&) { selectionCount = 0; };
        }
        crvtest::script().clear();
        const QByteArray before = tripBytes();
        // A value no row expects, so the 0 checked after a refusal proves that the command reset
        // it.
        wpDragIndex = 9;
        wpDragActive = 0;
        EXPECT_EQ(insertCopyOfCurrentWaypoint(false), c.inserted);
        EXPECT_EQ(wpClipboard, clip);
        EXPECT_EQ(wpClipboardUBound, 4);
        EXPECT_TRUE(wpClipboardReversed);
        if (c.inserted) {
            EXPECT_EQ(tripHeader.count, c.trip + 1);
        } else {
            // The whole trip is compared as bytes, so a half-done insertion that was only partly
            // taken back would show.
            EXPECT_EQ(tripBytes(), before);
            EXPECT_EQ(wpDragIndex, 0) << "no placing";
            EXPECT_EQ(wpDragActive, 0);
        }
        // Only the full trip speaks to the user, once. Cancelling the choice stays silent.
        EXPECT_EQ(crvtest::script().calls().size(), c.trip == maxTripWaypoints ? 1u : 0u);
        waypointInsertHooks() = {};
    }
}

TEST_F(InsertCommandTest, NoCurrentWaypointInsertsNothing)
{
    makeTrip(3);
    // With no entry selected there is nothing to copy, and both directions must refuse without
    // touching the trip.
    selectionCount = 0;
    const QByteArray before = tripBytes();
    EXPECT_FALSE(insertCopyOfCurrentWaypoint(false));
    EXPECT_FALSE(insertCopyOfCurrentWaypoint(true));
    EXPECT_EQ(tripBytes(), before);
    EXPECT_EQ(wpClipboardUBound, 4);
}

TEST_F(InsertCommandTest, TheChosenOfStackedWaypointsGetsTheCopy)
{
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "before" : "after");
        makeTrip(6);
        // Waypoints 2, 4 and 5 on one position; the user picks the third of them.
        for (int i : {4, 5}) {
            tripWaypoints[size_t(i)].lon = tripWaypoints[2].lon;
            tripWaypoints[size_t(i)].lat = tripWaypoints[2].lat;
        }
        selection[1] = 2;
        selection[2] = 4;
        selection[3] = 5;
        selectionCount = 3;
        // Answers as the chooser does: the pick goes to the first entry and the count drops to 1.
        waypointInsertHooks().chooseStackedWaypoint = [](const QString&) {
            selection[1] = 5;
            selectionCount = 1;
        };
        ASSERT_TRUE(insertCopyOfCurrentWaypoint(before));
        // Before waypoint 5 the copy takes index 5 and pushes the old one to 6; after it, the copy
        // itself is 6.
        const int at = before ? 5 : 6;
        EXPECT_EQ(tripWaypoints[size_t(at)].name, QStringLiteral("new"));
        EXPECT_EQ(wpDragIndex, at);
        EXPECT_EQ(selection[1], at);
        // A copy on the position of both neighbours still goes in.
        EXPECT_EQ(tripHeader.count, 7);
    }
}

TEST_F(InsertCommandTest, PointsBetweenGiveTheSelectionBack)
{
    struct Case {
        const char* name;
        int trip, entries;
        bool choiceCancelled;
        int dialogLeaves;   // selectionCount after the dialog; 0 = not opened
        int wantCount;      // entries afterwards
    } cases[] = {
        {"one waypoint: nothing", 1, 1, false, 0, 1},
        {"no current waypoint: nothing", 5, 0, false, 0, 0},
        {"four selected, choice cancelled", 9, 4, true, 0, 4},
        {"four selected, dialog cancelled", 9, 4, false, -1, 4},
        {"four selected, points inserted", 9, 4, false, 1, 1},
        {"300 selected, dialog cancelled", 9, 300, false, -1, 300},
        {"a count the dialog should not leave", 9, 4, false, 250, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(c.trip);
        // Fills more entries than any row uses with valid but scattered numbers: in a trip of 9
        // the first is 7 % 9 + 1 = 8, the second 14 % 9 + 1 = 6. The first therefore differs from
        // the 3 picked below, so a restore that forgot it would show.
        for (int k = 1; k <= 300; ++k)
            selection[size_t(k)] = int16_t((k * 7) % std::max(c.trip, 1) + 1);
        selectionCount = int16_t(c.entries);
        // The whole array by value, since both the chooser and the dialog overwrite the live one.
        const auto saved = selection;
        int choices = 0, dialogs = 0;
        waypointInsertHooks().chooseStackedWaypoint = [&](const QString& prompt) {
            ++choices;
            EXPECT_TRUE(prompt.startsWith(QStringLiteral("1Auf dieser Position liegen mehrere Wegpunkte")));
            selection[1] = 3;
            selectionCount = c.choiceCancelled ? 0 : 1;
        };
        // The callback takes the place of the dialog; it runs only when the trip and the choice
        // allow it.
        insertPointsBetweenWaypoints([&] {
            ++dialogs;
            EXPECT_EQ(selection[1], c.entries > 1 ? 3 : saved[1]) << "the dialog works from the chosen waypoint";
            for (int k = 0; k <= 20; ++k)
                selection[size_t(k)] = 0;   // the dialog's drop list
            // -1 stands for a cancelled dialog and 1 for inserted points. 250 fits neither, and
            // the old count of 4 must come back.
            selectionCount = int16_t(c.dialogLeaves);
        });
        EXPECT_EQ(dialogs, c.dialogLeaves != 0 ? 1 : 0);
        EXPECT_EQ(choices, c.trip >= 2 && c.entries > 1 ? 1 : 0);
        EXPECT_EQ(selectionCount, c.wantCount);
        // After inserted points one entry remains, and it is the original first one, 8, not the
        // chosen 3 or the dialog's 0.
        for (int k = 1; k <= c.wantCount; ++k)
            ASSERT_EQ(selection[size_t(k)], saved[size_t(k)]) << k;
        waypointInsertHooks() = {};
    }
}
