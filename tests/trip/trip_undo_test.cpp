// The trip's undo history: what the recorder keeps, trimming, the states
// and tooltips of the undo and redo buttons, and undo and redo of each kind
// of change on the current trip.
#include "core/settings_state.h"
#include "core/strings.h"
#include "testsupport.h"
#include "trip/edit_undo.h"
#include "trip/undo_state.h"
#include "trip/waypoint_line.h"
#include "trip_undo_support.h"

#include <functional>

using namespace crv;
using namespace triptest;

namespace {

// Reads the waypoint indices back out of an entry's text lines: the first comma-separated field is
// the index. Text that is no number comes out as 0, and no wanted list in these tests holds a 0,
// so a malformed line fails the comparison.
std::vector<int> lineIndices(const TripUndoEntry& e)
{
    std::vector<int> v;
    for (size_t k = 0; k < e.lines.size(); ++k)
        v.push_back(e.line(k).section(QLatin1Char(','), 0, 0).trimmed().toInt());
    return v;
}

}  // namespace

TEST_F(UndoTest, RecorderKeepsTheNamedWaypointsOnceAtTheirIndices)
{
    makeTrip(8);
    tripWaypoints[5].number = 99;   // a stale number: the line carries the index
    // Marked in the order 6, 2, while the SEL cases expect {2, 6}: the recorder goes by the trip's
    // order, not by the order of marking.
    tripWaypoints[6].selected = true;
    tripWaypoints[2].selected = true;
    struct Case {
        const char* name;
        int code;
        QString list;
        std::vector<int> want;
    } cases[] = {
        {"index list", 2, QStringLiteral("5;3;"), {5, 3}},
        {"last ; missing", 3, QStringLiteral("4;1"), {4, 1}},
        {"marked in trip order", 1, QStringLiteral("SEL"), {2, 6}},
        {"sel in any case", 1, QStringLiteral("sel"), {2, 6}},
        {"calculation takes every waypoint", 5, QStringLiteral("3;"), {1, 2, 3, 4, 5, 6, 7, 8}},
        {"calculation with SEL takes the marked", 5, QStringLiteral("SEL"), {2, 6}},
        {"repeats and outside the trip once or not at all", 2, QStringLiteral("3;3;0;-2;9;40000;x;5;3"), {3, 5}},
        {"empty list: an entry without lines", 4, QString(), {}},
        {"only ;", 4, QStringLiteral(" ; "), {}},
    };
    // The history is not cleared between cases, so the count after the loop must equal the number
    // of cases, the empty lists included. The list with repeats, traced on this trip of 8: 3 is
    // kept, the second 3 repeats, 0, -2, 9 and 40000 lie outside 1..8, x is no number, 5 is kept
    // and the last 3 repeats, which leaves {3, 5}.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        undoR(c.code, c.list);
        const TripUndoEntry& e = tripUndo().undoStack().top();
        EXPECT_EQ(e.aktion, c.code);
        EXPECT_EQ(lineIndices(e), c.want);
        for (size_t k = 0; k < e.lines.size(); ++k) {
            // The expected line is built from the waypoint as it stands in the trip, with its
            // number replaced by its index. For waypoint 5 that turns the stale 99 into 5.
            TripWaypoint w = tripWaypoints[size_t(c.want[k])];
            w.number = int16_t(c.want[k]);
            EXPECT_EQ(e.line(k), formatWaypointLine(w));
            // The recorded copies are unmarked even where SEL picked the waypoints by their marks.
            EXPECT_FALSE(e.lines[k].selected);
        }
    }
    EXPECT_EQ(tripUndo().undoStack().count(), int(std::size(cases)));
    EXPECT_EQ(getWPs(std::span<const int16_t>(selection), 0), QString());
    // The selection is read from slot 1 on, and the second argument is the number of slots to
    // take. Slot 0 plays no part in the list.
    selection[1] = 7;
    selection[2] = 2;
    EXPECT_EQ(getWPs(std::span<const int16_t>(selection), 2), QStringLiteral("7;2;"));
}

TEST_F(UndoTest, HistoryHoldsTwentyOneEntriesAndANewChangeEndsRedo)
{
    makeTrip(30);
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
    // count() gives 1 for an empty stack as well as for a stack of one entry, so the count alone
    // cannot tell the two apart; isEmpty() has to be asked as well.
    EXPECT_EQ(tripUndo().undoStack().count(), 1);
    // 22 records against a limit of 21, so the last one pushes out the oldest. at() counts from
    // the newest entry down, which makes at(20) the oldest one kept.
    for (int k = 1; k <= 22; ++k)
        undoR(1, QString::number(k));
    EXPECT_EQ(tripUndo().undoStack().count(), 21);
    // The oldest (waypoint 1) went; the newest is waypoint 22.
    EXPECT_EQ(lineIndices(tripUndo().undoStack().at(20)), std::vector<int>{2});
    EXPECT_EQ(lineIndices(tripUndo().undoStack().top()), std::vector<int>{22});

    // Two undos move two of the 21 entries over to redo and leave 19. The new record empties redo
    // and becomes the twentieth entry; redo entries kept here would belong to a course the trip
    // has since left.
    undoTrip();
    undoTrip();
    EXPECT_EQ(tripUndo().redoStack().count(), 2);
    undoR(4, QString());
    EXPECT_TRUE(tripUndo().redoStack().isEmpty());
    EXPECT_EQ(tripUndo().undoStack().count(), 20);
}

TEST_F(UndoTest, TrimDropsThePositionsButNeverTheLastLine)
{
    makeTrip(10);
    struct Case {
        const char* name;
        std::vector<int> drop;
        std::vector<int> left;
    } cases[] = {
        {"two of seven", {3, 5}, {1, 2, 3, 5, 7}},
        {"every line: the entry stays whole", {0, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}},
        {"unsorted, repeated, outside", {5, 9, -1, 3, 5}, {1, 2, 3, 5, 7}},
        {"nothing", {}, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tripUndo().clear();
        undoR(4, QStringLiteral("1;2;3;4;5;6;7;"));
        selectionCount = int16_t(int(c.drop.size()) - 1);
        for (size_t i = 0; i < c.drop.size(); ++i)
            selection[i] = int16_t(c.drop[i]);
        trimLastUndo();
        // A request to drop all seven lines is ignored as a whole instead of leaving one line
        // over. Positions 9 and -1 have no effect, and the repeated 5 must not take a second line
        // that has moved up into its place.
        EXPECT_EQ(lineIndices(tripUndo().undoStack().top()), c.left);
        EXPECT_EQ(tripUndo().undoStack().top().aktion, 4);
    }
    // An empty history stays empty.
    tripUndo().clear();
    trimLastUndo();
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
}

TEST_F(UndoTest, ContextFollowsTheActiveWindow)
{
    const std::pair<ActiveWindow, UndoContext> cases[] = {
        {ActiveWindow::Map, UndoContext::Trip},
        {ActiveWindow::TripManager, UndoContext::Trip},
        {ActiveWindow::InsertTripManager, UndoContext::Trip},
        {ActiveWindow::Timetable, UndoContext::Timetable},
        {ActiveWindow::FuelTable, UndoContext::Timetable},
        {ActiveWindow::Other, UndoContext::None},
    };
    // The trip manager windows share the map's history. A window that belongs to neither history
    // gives None, for which undoButtons turns both buttons off.
    for (const auto& [window, context] : cases) {
        frame.active = window;
        EXPECT_EQ(getUndoContext(), context) << int(window);
    }
}

TEST_F(UndoTest, ButtonStatesAndTooltipsInBothLanguages)
{
    makeTrip(10);
    TripUndoHistory none, one, three, odd;
    one.record(UndoAction::Cut, std::vector<int>{2}, tripWaypoints, 10);
    // The code recorded last is on top and names the undo button: 4 reads as Paste. Undoing it in
    // the copy below brings 5, Calculation, to the top with a count of 2 and puts Paste on redo
    // with a count of 1.
    for (int code : {1, 5, 4})
        three.record(code, std::vector<int>{1}, tripWaypoints, 10);
    // A copy, so that the undo leaves the three entries of the first history in place for the
    // cases that use them.
    TripUndoHistory threeUndone = three;
    threeUndone.undo(tripWaypoints, tripHeader.count);
    odd.record(6, {}, tripWaypoints, 10);
    SnapshotStack noFiles, oneFile, manyFiles;
    oneFile.push(QStringLiteral("/t/URF001.urf"));
    // The tooltip is expected to count 41 snapshots, so the trip history's limit of 21 entries
    // does not hold for this stack.
    for (int i = 0; i < 41; ++i)
        manyFiles.push(QStringLiteral("/t/URF%1.urf").arg(i));

    // The rows also fill the source that the context must ignore: the Timetable row without
    // snapshots is handed a trip history of three changes, and the None row has something in both,
    // yet the buttons stay off.
    struct Case {
        const char* name;
        UndoContext context;
        const TripUndoHistory* trip;
        const SnapshotStack* fpUndo;
        const SnapshotStack* fpRedo;
        bool undoOn, redoOn;
        const char *undoDe, *redoDe, *undoEn, *redoEn;
    } cases[] = {
        {"empty trip history", UndoContext::Trip, &none, &noFiles, &noFiles, false, false,
         "Rückgängig: nicht möglich", "Wiederholen: nicht möglich", "Undo: not possible", "Redo: not possible"},
        {"one cut", UndoContext::Trip, &one, &noFiles, &noFiles, true, false, "Rückgängig: Trip Ausschneiden (1 Aktion)",
         "Wiederholen: nicht möglich", "Undo: Trip Cut (1 Action)", "Redo: not possible"},
        {"three changes", UndoContext::Trip, &three, &noFiles, &noFiles, true, false,
         "Rückgängig: Trip Einfügen (3 Aktionen)", "Wiederholen: nicht möglich", "Undo: Trip Paste (3 Actions)",
         "Redo: not possible"},
        {"one of three undone", UndoContext::Trip, &threeUndone, &noFiles, &noFiles, true, true,
         "Rückgängig: Trip Berechnung (2 Aktionen)", "Wiederholen: Trip Einfügen (1 Aktion)",
         "Undo: Trip Calculation (2 Actions)", "Redo: Trip Paste (1 Action)"},
        {"properties code", UndoContext::Trip, &odd, &noFiles, &noFiles, true, false,
         "Rückgängig: Trip Eigenschaften ändern (1 Aktion)", "Wiederholen: nicht möglich",
         "Undo: Trip Modification of the Properties (1 Action)", "Redo: not possible"},
        {"no snapshots", UndoContext::Timetable, &three, &noFiles, &noFiles, false, false,
         "Rückgängig: nicht möglich", "Wiederholen: nicht möglich", "Undo: not possible", "Redo: not possible"},
        {"41 and 1 snapshots", UndoContext::Timetable, &none, &manyFiles, &oneFile, true, true,
         "Rückgängig: Fahrplan Ändern (41 Aktionen)", "Wiederholen: Fahrplan Ändern (1 Aktion)",
         "Undo: Schedule Modification (41 Actions)", "Redo: Schedule Modification (1 Action)"},
        {"no undo in this window", UndoContext::None, &three, &manyFiles, &oneFile, false, false,
         "Rückgängig: nicht möglich", "Wiederholen: nicht möglich", "Undo: not possible", "Redo: not possible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Offset 0 gives the German texts and 3000 the English ones. It is global state, so it has
        // to be set before undoButtons builds the tooltips.
        for (int offset : {0, 3000}) {
            languageOffset = offset;
            const UndoButtons b = undoButtons(c.context, *c.trip, *c.fpUndo, *c.fpRedo);
            EXPECT_EQ(b.undo.enabled, c.undoOn);
            EXPECT_EQ(b.redo.enabled, c.redoOn);
            EXPECT_EQ(b.undo.tooltip, QString::fromUtf8(offset ? c.undoEn : c.undoDe));
            EXPECT_EQ(b.redo.tooltip, QString::fromUtf8(offset ? c.redoEn : c.redoDe));
        }
    }
}

TEST_F(UndoTest, UndoAndRedoOfEachKindOfChange)
{
    // Cut 3 and 5 of 8: undo puts them back in their places, numbered 1..8.
    makeTrip(8);
    const QStringList original = names();
    const QByteArray before = tripBytes();
    // The list is in falling order, and undo must still bring both back to their old indices.
    // Putting 5 into the six remaining rows first and then 3 ahead of it would push 5 on to place
    // 6.
    edits::remove(UndoAction::Cut, {5, 3});
    ASSERT_EQ(tripHeader.count, 6);
    const QByteArray cut = tripBytes();
    undoTrip();
    EXPECT_EQ(names(), original);
    EXPECT_EQ(tripBytes(), before);
    redoTrip();
    EXPECT_EQ(tripBytes(), cut);

    // An insertion of 2 behind 4 of 6: undo takes them out, redo puts them back.
    makeTrip(6);
    tripUndo().clear();
    const QByteArray six = tripBytes();
    // Element 0 of a sample vector is no record, as in tripWaypoints, so the two records are
    // elements 1 and 2. They become waypoints 5 and 6, and the old 5 and 6 move to 7 and 8.
    edits::insert(4, {sampleWaypoints(2, 99, false)[1], sampleWaypoints(2, 99, false)[2]});
    const QByteArray eight = tripBytes();
    undoTrip();
    EXPECT_EQ(tripHeader.count, 6);
    EXPECT_EQ(tripBytes(), six);
    redoTrip();
    EXPECT_EQ(tripBytes(), eight);

    // A change alternates the waypoint between its two states.
    makeTrip(4);
    tripUndo().clear();
    const QByteArray unchanged = tripBytes();
    edits::change(UndoAction::Change, {2}, [](TripWaypoint& w) { w.speed = 17.5f; });
    const QByteArray changed = tripBytes();
    // One entry goes back and forth between the stacks: undo has to keep the changed state for
    // redo, and redo the unchanged one for the next undo. Repeated rounds would show a state lost
    // on the way, which a single pair might not.
    for (int round = 0; round < 3; ++round) {
        undoTrip();
        EXPECT_EQ(tripBytes(), unchanged);
        EXPECT_EQ(tripUndo().redoStack().count(), 1);
        redoTrip();
        EXPECT_EQ(tripBytes(), changed);
        EXPECT_TRUE(tripUndo().redoStack().isEmpty());
    }

    // An entry without lines moves but changes nothing.
    tripUndo().clear();
    undoR(4, QString());
    undoTrip();
    EXPECT_EQ(tripBytes(), changed);
    EXPECT_EQ(tripUndo().redoStack().count(), 1);
}

// A step recorded as the whole trip, after which rows went unrecorded
// (the warning rows a fuel reset takes out): undo brings the trip back with
// those rows, so the steps below it fit again and undo on through them;
// redo goes back the same way. Seen as the trip stands after it, the step
// still changes the trip and is not dropped as a step without a change.
TEST_F(UndoTest, AWholeTripStepBringsBackTheRowsTakenOutAfterIt)
{
    makeTrip(8);
    const QByteArray original = tripBytes();
    edits::insert(3, {sampleWaypoints(1, 99, false)[1]});   // a row the next step takes out again
    const QByteArray nine = tripBytes();
    tripUndo().recordWholeTrip(UndoAction::Calculation, tripWaypoints, tripHeader.count);
    for (int i = 1; i <= 9; ++i)
        tripWaypoints[size_t(i)].aeRate = float(i);
    // Index 0 is unused, so begin() + 4 is waypoint 4, the row inserted behind 3. The insertion
    // entry still counts row 4 as its own; undone directly on these eight rows, it would take out
    // an original waypoint.
    tripWaypoints.erase(tripWaypoints.begin() + 4);   // unrecorded, as the reset takes rows out
    tripHeader.count = 8;
    edits::renumber();
    const QByteArray after = tripBytes();
    EXPECT_EQ(dropTripUndoThatChangesNothing(), 0);
    ASSERT_EQ(tripUndo().undoStack().count(), 2);

    // The whole-trip step restores the nine rows as recorded, and the insertion step then removes
    // row 4, which leaves the original eight. Redo passes through nine rows again and ends on
    // eight with the new rates.
    undoTrip();
    EXPECT_EQ(tripHeader.count, 9);
    EXPECT_EQ(tripBytes(), nine);
    undoTrip();
    EXPECT_EQ(tripBytes(), original);
    redoTrip();
    EXPECT_EQ(tripBytes(), nine);
    redoTrip();
    EXPECT_EQ(tripHeader.count, 8);
    EXPECT_EQ(tripBytes(), after);
    undoTrip();
    EXPECT_EQ(tripBytes(), nine);

    // A whole trip whose first rows stand as they are still changes a trip
    // that has rows more.
    tripUndo().clear();
    // The trip has nine rows here, but only 8 are recorded. Those eight equal the rows in place,
    // so comparing rows alone would take the step for one without a change; the differing count
    // keeps it, and undo cuts the trip to 8.
    tripUndo().recordWholeTrip(UndoAction::Calculation, tripWaypoints, 8);
    EXPECT_EQ(dropTripUndoThatChangesNothing(), 0);
    undoTrip();
    EXPECT_EQ(tripHeader.count, 8);
}

TEST_F(UndoTest, RestoredWaypointsEqualTheRecordedOnes)
{
    makeTrip(3);
    tripWaypoints[2].setTimeShift(QStringLiteral("1,5"));
    tripWaypoints[2].rateDist = 0;
    // The comma and the quotes belong to the name and have to survive the recording, although the
    // text form of a line separates its fields by commas.
    tripWaypoints[2].name = QStringLiteral("Kap, \"Nord\"");
    tripWaypoints[2].selected = true;
    tripWaypoints[2].hidden = true;
    TripWaypoint recorded = tripWaypoints[2];
    edits::remove(UndoAction::Delete, {2});
    undoTrip();
    recorded.selected = false;   // it comes back unmarked and shown
    recorded.hidden = false;
    EXPECT_EQ(tripWaypoints[2], recorded);
    // The time shift is padded to six characters, so "1,5" is stored with three blanks behind it,
    // and undo must bring the blanks back too.
    EXPECT_EQ(tripWaypoints[2].timeShift, QStringLiteral("1,5   "));
    EXPECT_EQ(tripWaypoints[2].rateDist, 0.0f);

    // A change and its undo keep the other fields as they were too.
    const TripWaypoint before = tripWaypoints[2];
    edits::change(UndoAction::Change, {2}, [](TripWaypoint& w) { w.lat = 1; });
    undoTrip();
    EXPECT_EQ(tripWaypoints[2], before);
}

TEST_F(UndoTest, SelectionModifiedFlagAndMarks)
{
    // The selection behind the new end becomes the last waypoint.
    makeTrip(6);
    edits::insert(6, {sampleWaypoints(3, 5, false)[1], sampleWaypoints(3, 5, false)[2]});
    // After the undo the trip ends at 6, so the selected 8 is gone. The list is not merely
    // filtered: the 3, still a valid index, goes as well, and a single selection of 6 remains.
    selectionCount = 2;
    selection[1] = 3;
    selection[2] = 8;
    tripHeader.modified = false;
    undoTrip();
    EXPECT_EQ(selectionCount, 1);
    EXPECT_EQ(selection[1], 6);
    EXPECT_TRUE(tripHeader.modified);
    tripHeader.modified = false;
    redoTrip();
    EXPECT_TRUE(tripHeader.modified);

    // Undo leaving no waypoint: selection(1) 0; redo leaving none: 1.
    makeTrip(0);
    tripUndo().clear();
    edits::insert(0, {sampleWaypoints(1, 5, false)[1]});
    selectionCount = 1;
    selection[1] = 1;
    undoTrip();
    EXPECT_EQ(tripHeader.count, 0);
    EXPECT_EQ(selection[1], 0);
    makeTrip(1);
    tripUndo().clear();
    edits::remove(UndoAction::Delete, {1});
    undoTrip();
    // Set to 0 so that the 1 expected below has to be written by redo. An empty trip reached by
    // undo and one reached by redo thus leave different values in the selection.
    selection[1] = 0;
    redoTrip();
    EXPECT_EQ(tripHeader.count, 0);
    EXPECT_EQ(selection[1], 1);

    // Marks of the other waypoints stay; an empty stack changes nothing.
    makeTrip(5);
    tripUndo().clear();
    tripWaypoints[1].selected = true;
    edits::remove(UndoAction::Cut, {3});
    undoTrip();
    EXPECT_TRUE(tripWaypoints[1].selected);
    undoR(1, QStringLiteral("2"));
    tripUndo().clear();
    tripHeader.modified = false;
    const QByteArray same = tripBytes();
    undoEdit();
    redoEdit();
    EXPECT_EQ(tripBytes(), same);
    EXPECT_FALSE(tripHeader.modified);
}

TEST_F(UndoTest, CalculationEntryClearsTheRouteAndTheMarkers)
{
    makeTrip(5);
    // Undo and redo each have to set this to 0, which is why it is raised again before the redo.
    calcTrackValid = -1;
    QStringList shown;
    int hidden = 0;
    tripPeers().handlers.hideFuelMarkers = [&] { ++hidden; };
    editUndoHooks().showFuelMarker = [&](int m, bool on) { shown << QStringLiteral("%1=%2").arg(m).arg(on); };
    // With the calculation code an empty index list records every waypoint, five lines here, and
    // the edit itself does nothing. The results are written only afterwards, so undo must take the
    // state it keeps for redo from the trip as it then stands.
    edits::change(UndoAction::Calculation, {}, [](TripWaypoint&) {});
    ASSERT_EQ(tripUndo().undoStack().top().lines.size(), 5u);
    for (int i = 1; i <= 5; ++i)
        tripWaypoints[size_t(i)].fuelStock = float(100 - i);
    tripWaypoints[4].kind = WarningPoint;
    const QByteArray calculated = tripBytes();
    undoTrip();
    EXPECT_EQ(calcTrackValid, 0);
    EXPECT_EQ(hidden, 1);
    calcTrackValid = -1;
    redoTrip();
    EXPECT_EQ(tripBytes(), calculated);
    EXPECT_EQ(calcTrackValid, 0);   // the calculated route stays undrawn
    // The list gathers the calls of undo and redo together, written as marker=on: marker 1 is
    // switched off, then marker 0 on.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1=0"), QStringLiteral("0=1")}));
    // The marker hook holds a reference to a local of this test, so it is emptied before that
    // local goes.
    editUndoHooks() = {};
}

// An entry that would put back only what the trip holds (a route
// calculation's start whose run wrote nothing, or whose results were reset)
// is no step a user can see: it goes from the top of the history, the
// entries under it stay.
TEST_F(UndoTest, StepsThatWouldChangeNothingGoFromTheTop)
{
    struct Case {
        const char* name;
        std::function<void()> edit;   // on a trip of 5 waypoints, history empty
        int dropped;
        int left;   // entries left on the undo stack
    } cases[] = {
        {"a start, the trip as it was (a row marked since)",
         [] {
             recordTripEdit(UndoAction::Calculation, {});
             tripWaypoints[2].selected = true;
         },
         1, 0},
        {"a start, results written since",
         [] {
             recordTripEdit(UndoAction::Calculation, {});
             tripWaypoints[3].fuelStock += 5;
         },
         0, 1},
        {"two starts on nothing, over an edit that still changes the trip",
         [] {
             // Dropping stops at the first entry that would still change something. The two starts
             // on top hold the trip as it is and go; the speed change under them stays.
             edits::change(UndoAction::Change, {2}, [](TripWaypoint& w) { w.speed += 1; });
             recordTripEdit(UndoAction::Calculation, {});
             recordTripEdit(UndoAction::Calculation, {});
         },
         2, 1},
        {"a change of one row, the row back as it was",
         [] {
             const float speed = tripWaypoints[4].speed;
             edits::change(UndoAction::Change, {4}, [](TripWaypoint& w) { w.speed += 1; });
             // The saved value is put back instead of 1 being subtracted, so no rounding can leave
             // a difference from the recorded speed.
             tripWaypoints[4].speed = speed;
         },
         1, 0},
        {"a hidden row, which undo would show again",
         [] {
             recordTripEdit(UndoAction::Calculation, {});
             // A mark set since the recording does not count as a change, as the first case shows,
             // but hiding does.
             tripWaypoints[4].hidden = true;
         },
         0, 1},
        {"a paste, which takes rows out",
         [] { recordTripEdit(UndoAction::Paste, std::vector<int>{2}); },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(5);
        tripUndo().clear();
        // Undo brings rows back shown, so a row hidden from the start would make a step that holds
        // it count as a change and upset the cases that expect a drop.
        for (int i = 1; i <= 5; ++i)
            tripWaypoints[size_t(i)].hidden = false;
        c.edit();
        const std::vector<TripWaypoint> trip = tripWaypoints;
        EXPECT_EQ(dropTripUndoThatChangesNothing(), c.dropped);
        // The empty stack has to be turned into 0 here, as its own count would be 1.
        EXPECT_EQ(tripUndo().undoStack().isEmpty() ? 0 : tripUndo().undoStack().count(), c.left);
        EXPECT_EQ(tripWaypoints, trip);
        if (c.left > 0) {
            undoTrip();
            EXPECT_NE(tripWaypoints, trip) << "the step left changes the trip";
        }
    }
}

TEST_F(UndoTest, PlacingWaypointEndsBeforeUndo)
{
    makeTrip(3);
    QStringList order;
    bool placing = true;
    editUndoHooks().placingWaypoint = [&] { return placing; };
    editUndoHooks().endPlacing = [&] {
        order << QStringLiteral("end placing");
        placing = false;
    };
    edits::insert(3, {sampleWaypoints(1, 4, false)[1]});
    // The placing is ended once, and the same call still goes on to the undo: the insertion made 4
    // waypoints, and 3 remain.
    undoEdit();
    EXPECT_EQ(order, QStringList{QStringLiteral("end placing")});
    EXPECT_EQ(tripHeader.count, 3);
    editUndoHooks() = {};
}

TEST_F(UndoTest, EntriesThatNoLongerFitTheTripAreRefused)
{
    struct Case {
        const char* name;
        std::function<void()> unrecorded;   // what happened to the trip unseen
        bool redo;
    } cases[] = {
        {"a waypoint removed under a paste entry",
         [] {
             // The paste put its rows at 9 and 10. Taking out waypoints 1 to 3 leaves 7, so both
             // indices lie behind the end.
             tripWaypoints.erase(tripWaypoints.begin() + 1, tripWaypoints.begin() + 4);
             tripHeader.count = int16_t(tripHeader.count - 3);
         },
         false},
        {"a change entry behind the new end",
         [] {
             // Two waypoints need three elements because index 0 is unused. The entry for waypoint
             // 6 then points past the end.
             tripHeader.count = 2;
             tripWaypoints.resize(3);
         },
         false},
        {"a cut entry beyond the new length", [] { tripHeader.count = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(8);
        tripUndo().clear();
        crvtest::script().clear();
        // Chooses the edit to record: the redo flag gives a cut that is undone first, otherwise
        // the word "paste" in the case's name decides. Renaming a case can therefore switch it to
        // the change entry.
        if (c.redo) {
            edits::remove(UndoAction::Cut, {2, 7});
            undoTrip();
        } else if (std::string(c.name).find("paste") != std::string::npos) {
            edits::insert(8, {sampleWaypoints(2, 1, false)[1], sampleWaypoints(2, 1, false)[2]});
        } else {
            edits::change(UndoAction::Change, {6}, [](TripWaypoint& w) { w.speed = 3; });
        }
        c.unrecorded();
        const QByteArray now = tripBytes();
        const int count = tripHeader.count;
        tripHeader.modified = false;
        if (c.redo)
            redoTrip();
        else
            undoTrip();
        // A refused step leaves the trip and its modified flag alone but empties both stacks, so
        // the entry cannot be tried again on a trip it does not fit.
        EXPECT_EQ(tripHeader.count, count);
        EXPECT_EQ(tripBytes(), now);
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_TRUE(tripUndo().undoStack().isEmpty());
        EXPECT_TRUE(tripUndo().redoStack().isEmpty());
        // This has to stop the test on failure, since the next line reads the first call.
        ASSERT_EQ(crvtest::script().calls().size(), 1u);   // told once
        EXPECT_TRUE(crvtest::script().calls()[0].request.text.contains(QStringLiteral("passen nicht mehr")));
    }
}
