// Inserting the waypoint clipboard into the trip: the waypoint limit, where
// the records go, the records left out next to equal neighbours, the choice
// among stacked waypoints, marks and numbers, and the undo entry.
#include "core/file_command_state.h"
#include "core/settings_state.h"
#include "trip/edit_undo.h"
#include "trip/waypoint_insert.h"
#include "trip/waypoint_queries.h"
#include "trip_undo_support.h"

using namespace crv;
using namespace triptest;

namespace {

class InsertTest : public UndoTest {
protected:
    void TearDown() override
    {
        // The hook set in these tests can hold references to a test's locals. Emptying it here
        // also covers a test that a failed ASSERT ends early.
        waypointInsertHooks() = {};
        UndoTest::TearDown();
    }
    // A clipboard of k records named C1..Ck.
    static void fillClipboard(int k)
    {
        // Sample vectors have an unused element 0, as the trip does, but the clipboard starts at
        // 0, so that element is taken off. The records are marked and hidden, which lets the tests
        // see whether insertion clears both.
        wpClipboard = sampleWaypoints(k, 77, false);
        wpClipboard.erase(wpClipboard.begin());
        for (int i = 0; i < k; ++i) {
            wpClipboard[size_t(i)].name = QStringLiteral("C%1").arg(i + 1);
            wpClipboard[size_t(i)].selected = true;
            wpClipboard[size_t(i)].hidden = true;
        }
        // The last valid index, not the number of records: 3 records give 2, and an empty
        // clipboard would give -1.
        wpClipboardUBound = int16_t(k - 1);
    }
    static QStringList shortNames() { return UndoTest::shortNames(QStringLiteral("C")); }
};

}  // namespace

TEST_F(InsertTest, WhereTheRecordsGo)
{
    struct Case {
        const char* name;
        int trip;       // waypoints; -1 no trip
        int clip;
        int at;
        bool before;
        QStringList want;
    } cases[] = {
        {"after 2 of 3", 3, 2, 2, false, {"1", "2", "C1", "C2", "3"}},
        {"before 2 of 3", 3, 2, 2, true, {"1", "C1", "C2", "2", "3"}},
        {"before waypoint 1", 3, 1, 1, true, {"C1", "1", "2", "3"}},
        {"after the last", 2, 1, 2, false, {"1", "2", "C1"}},
        {"empty trip, after", 0, 2, 0, false, {"C1", "C2"}},
        {"empty trip, before", 0, 2, 1, true, {"C1", "C2"}},
        {"no trip: every record arrives", -1, 3, 0, false, {"C1", "C2", "C3"}},
        {"current behind the end: after the last", 2, 1, 30000, false, {"1", "2", "C1"}},
        {"current 0 or less: the first", 2, 1, -4, false, {"1", "C1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(std::max(c.trip, 0));
        // makeTrip gets 0 at the least, so the -1 that stands for no trip is written into the
        // count afterwards.
        tripHeader.count = int16_t(c.trip);
        tripUndo().clear();
        fillClipboard(c.clip);
        current(c.at);
        tripHeader.modified = false;
        // Asked before the insertion, because the answer depends on the trip as it is now. After
        // waypoint 2 of 3 it is 3, and C1 then stands at list position 2, hence the first - 1
        // below.
        const int first = insertionIndex(c.before);
        ASSERT_TRUE(waypeinF(c.before, true, true));
        EXPECT_EQ(shortNames(), c.want);
        // The number told beforehand is where the first record went.
        EXPECT_EQ(shortNames().value(first - 1), QStringLiteral("C1"));
        for (int i = 1; i <= tripHeader.count; ++i) {
            EXPECT_EQ(tripWaypoints[size_t(i)].number, i);
            EXPECT_FALSE(tripWaypoints[size_t(i)].hidden && names()[i - 1].startsWith(QLatin1Char('C')));
        }
        EXPECT_TRUE(tripHeader.modified);
        EXPECT_EQ(wpClipboardUBound, c.clip - 1);   // the clipboard keeps its records
        // One undo entry of the new indices; undo takes exactly them out.
        EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Paste));
        EXPECT_EQ(int(tripUndo().undoStack().top().lines.size()), c.clip);
        // A case that began without a trip ends with 0 waypoints here, not with the -1 it started
        // from.
        undoTrip();
        EXPECT_EQ(tripHeader.count, std::max(c.trip, 0));
    }
}

TEST_F(InsertTest, TripLimitCountsInWholeNumbers)
{
    struct Case {
        const char* name;
        int trip, clip;
        bool fits;
    } cases[] = {
        {"19990 + 10", maxTripWaypoints - 10, 10, true},
        {"19990 + 11", maxTripWaypoints - 10, 11, false},
        {"empty + 20000", 0, maxTripWaypoints, true},
        {"1 + 20000", 1, maxTripWaypoints, false},
        {"20000 + 20000", maxTripWaypoints, maxTripWaypoints, false},
    };
    // The last case is the one a 16-bit sum would get wrong: 20000 + 20000 is 40000, which wraps
    // to -25536 and would seem to be below the limit. A refusal gives one message and leaves the
    // trip, the flag, the history and the clipboard as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(c.trip);
        tripUndo().clear();
        fillClipboard(c.clip);
        current(c.trip);
        crvtest::script().clear();
        const QByteArray before = tripBytes();
        tripHeader.modified = false;
        EXPECT_EQ(waypeinF(false, true, true), c.fits);
        EXPECT_EQ(crvtest::script().calls().size(), c.fits ? 0u : 1u);
        if (c.fits) {
            EXPECT_EQ(tripHeader.count, c.trip + c.clip);
        } else {
            EXPECT_EQ(tripBytes(), before);
            EXPECT_FALSE(tripHeader.modified);
            EXPECT_TRUE(tripUndo().undoStack().isEmpty());
            EXPECT_EQ(wpClipboardUBound, c.clip - 1);
        }
    }
}

TEST_F(InsertTest, RecordsOnTheNeighboursArePassedOver)
{
    makeTrip(4);
    // Two records: the first on waypoint 2, the second on waypoint 3.
    fillClipboard(2);
    // Inserting after 2 puts the records between waypoints 2 and 3, so each of the two lies on the
    // neighbour on its own side.
    wpClipboard[0].lon = tripWaypoints[2].lon;
    wpClipboard[0].lat = tripWaypoints[2].lat;
    wpClipboard[1].lon = tripWaypoints[3].lon;
    wpClipboard[1].lat = tripWaypoints[3].lat;
    current(2);
    const QByteArray before = tripBytes();
    EXPECT_FALSE(waypeinF(false, true, true));
    EXPECT_EQ(tripBytes(), before);
    // Although nothing goes into the trip, the record lying on waypoint 2 is taken off the
    // clipboard: the upper bound falls from 1 to 0 and C2 moves to the front.
    ASSERT_EQ(wpClipboardUBound, 0);
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("C2"));
    // A single record goes in even on a neighbour.
    EXPECT_TRUE(waypeinF(true, true, true));
    EXPECT_EQ(shortNames(), (QStringList{"1", "C2", "2", "3", "4"}));

    // Three records, the first on the waypoint before: two go in.
    makeTrip(4);
    fillClipboard(3);
    wpClipboard[0].lon = tripWaypoints[4].lon;
    wpClipboard[0].lat = tripWaypoints[4].lat;
    current(4);
    EXPECT_TRUE(waypeinF(false, true, true));
    EXPECT_EQ(shortNames(), (QStringList{"1", "2", "3", "4", "C2", "C3"}));
    EXPECT_EQ(wpClipboardUBound, 1);
}

TEST_F(InsertTest, StackedWaypointsChoiceMarksAndSelection)
{
    makeTrip(8);
    for (int i = 1; i <= 8; ++i)
        tripWaypoints[size_t(i)].selected = i == 2 || i == 8;
    fillClipboard(1);
    // Three selected waypoints: the user chooses; 300 entries are kept whole.
    selectionCount = 300;
    // Runs through the eight waypoints again and again: 2, 3, up to 8, then 1, 2 and so on. 300
    // entries are far more than the trip has waypoints, and a cancelled choice must bring back
    // each slot as well as the count.
    for (int i = 1; i <= 300; ++i)
        selection[size_t(i)] = int16_t(i % 8 + 1);
    const auto saved = selection;
    QStringList prompts;
    // The chooser answers through the global selection: a count of 0 means cancelled, a count of 1
    // with slot 1 filled names the waypoint. waypeinF therefore has to save the caller's selection
    // before asking.
    waypointInsertHooks().chooseStackedWaypoint = [&](const QString& prompt) {
        prompts << prompt;
        selectionCount = 0;   // cancelled
    };
    tripHeader.modified = false;
    const QByteArray before = tripBytes();
    EXPECT_FALSE(waypeinF(false, true, true));
    EXPECT_EQ(tripBytes(), before);
    EXPECT_EQ(selection, saved);
    EXPECT_EQ(selectionCount, 300);
    EXPECT_FALSE(tripHeader.modified);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("1Auf dieser Position liegen mehrere Wegpunkte")));
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("nach")));

    // The restored 300 entries make the second call ask again. The choice of 5 puts C1 at 6 and
    // moves the old waypoint 8 to 9. The mark on 2, ahead of the insertion, stays, while those
    // from 6 on are cleared, the moved one included.
    waypointInsertHooks().chooseStackedWaypoint = [](const QString&) {
        selection[1] = 5;
        selectionCount = 1;
    };
    EXPECT_TRUE(waypeinF(false, true, true));
    EXPECT_EQ(tripWaypoints[6].name, QStringLiteral("C1"));
    EXPECT_TRUE(tripWaypoints[2].selected);
    for (int i = 6; i <= 9; ++i)
        EXPECT_FALSE(tripWaypoints[size_t(i)].selected) << i;
}

// An insertion that asks to be recorded is, whether or not the map inserts
// by clicks: a paste while it does used to leave nothing to undo.
TEST_F(InsertTest, UndoEntryAsAskedWhateverTheMapsMode)
{
    struct Case {
        const char* name;
        bool record, insertMode, recorded;
    } cases[] = {
        {"recorded", true, false, true},
        {"not asked", false, false, false},
        {"recorded while the map inserts by clicks", true, true, true},
        {"not asked while the map inserts by clicks", false, true, false},
    };
    // The four cases cover each pairing of the two flags, and the expected outcome equals the
    // record argument in each of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(3);
        tripUndo().clear();
        fillClipboard(2);
        current(1);
        mapInsertMode = c.insertMode;
        ASSERT_TRUE(waypeinF(false, c.record, false));
        EXPECT_EQ(!tripUndo().undoStack().isEmpty(), c.recorded);
    }
    // A global that later tests would otherwise inherit.
    mapInsertMode = false;
}

TEST_F(InsertTest, ClipboardReversedTwiceIsAsBefore)
{
    fillClipboard(3);
    const auto original = wpClipboard;
    reverseClipboard();
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("C3"));
    // Reversing also resets numbers and marks, so a second reversal restores the order but not
    // those fields. That is why the comparison below looks at the names alone.
    EXPECT_EQ(wpClipboard[2].number, 0);
    EXPECT_FALSE(wpClipboard[0].selected);
    EXPECT_TRUE(wpClipboardReversed);
    reverseClipboard();
    EXPECT_FALSE(wpClipboardReversed);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wpClipboard[size_t(i)].name, original[size_t(i)].name);

    makeTrip(10);
    tripWaypoints[4].kind = WarningPoint;
    tripWaypoints[9].kind = WarningPoint;
    // The other kinds are set explicitly, so the two warning points at 4 and 9 are the only ones.
    // getWarnP gives the index of the first, and getDeadP gives 0 when it finds none.
    for (int i : {1, 2, 3, 5, 6, 7, 8, 10})
        tripWaypoints[size_t(i)].kind = SeaWaypoint;
    EXPECT_EQ(getWarnP(), 4);
    EXPECT_EQ(getDeadP(), 0);
}
