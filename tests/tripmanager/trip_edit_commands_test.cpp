// Delete, cut, copy, paste and reverse on the trip manager's trips: the
// resulting order, numbers, marks and flags, the clipboard, the questions
// and what the undo recorder received.
#include "core/change_notifier.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "testsupport.h"
#include "trip_edit_fixture.h"
#include "tripmanager/trip_edit_commands.h"
#include "tripmanager/trip_grid_model.h"

#include <random>

using namespace crv;
using crvtest::script;
using Outcome = PasteResult::Outcome;

namespace {

// The helpers read the global trip and clipboard with different bases: trip waypoints run from 1
// to tripHeader.count, clipboard records from 0 to wpClipboardUBound. Mixing the two up shifts a
// comparison by one record.
class EditCommandsTest : public crvtest::TripEditTest {
protected:
    static QStringList clipboardNames()
    {
        QStringList list;
        // The loop goes by the upper index and not by the vector's size, so -1 yields an empty
        // list. The index must stay below the size, or the read runs past the end.
        for (int v = 0; v <= wpClipboardUBound; ++v)
            list << wpClipboard[size_t(v)].name;
        return list;
    }
    static QList<int> markedMain()
    {
        // The indices come out in ascending order, which lets the tests compare them with a plain
        // list.
        QList<int> list;
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].selected)
                list << i;
        return list;
    }
};

}  // namespace

TEST_F(EditCommandsTest, NothingMarkedChangesNothing)
{
    makeMainTrip(4);
    setClipboard({"c0"});
    // The unary plus turns each captureless lambda into a function pointer. Without it the three
    // lambdas have three different types and the braced list has no common element type to loop
    // over.
    for (auto command : {+[] { return deleteMarkedWaypoints(mainTripTarget(), 1); },
                         +[] { return cutMarkedWaypoints(mainTripTarget(), 1); },
                         +[] { return copyMarkedWaypoints(mainTripTarget()); }}) {
        const MarkedEditResult r = command();
        EXPECT_TRUE(r.nothingMarked);
        EXPECT_EQ(mainNames(), QStringList({"1", "2", "3", "4"}));
        EXPECT_EQ(clipboardNames(), QStringList({"c0"}));
        EXPECT_FALSE(tripHeader.modified);
    }
    // Checking once after the loop is enough, because the recorder appends to undo and nothing
    // here clears it: an entry from any of the three commands would still be there.
    EXPECT_TRUE(undo.empty());
}

TEST_F(EditCommandsTest, DeleteRemovesMarkedRenumbersAndUnhidesTheRest)
{
    makeMainTrip(6);
    mark(tripWaypoints, {2, 5});
    tripWaypoints[3].hidden = true;
    setClipboard({"c0"});
    const MarkedEditResult r = deleteMarkedWaypoints(mainTripTarget(), 5);
    EXPECT_EQ(r.marked, 2);
    // The rows are reported as they were numbered before the removal, not as they are afterwards.
    EXPECT_EQ(r.markedRows, QList<int>({2, 5}));
    EXPECT_FALSE(r.allRows);
    EXPECT_EQ(mainNames(), QStringList({"1", "3", "4", "6"}));
    EXPECT_TRUE(numbered(tripHeader, tripWaypoints));
    EXPECT_TRUE(markedMain().isEmpty());
    // Waypoint 3 was hidden and has moved up to index 2 because 2 was deleted, so this looks at
    // the same waypoint under its new index. Cut differs here: it keeps the hidden flags.
    EXPECT_FALSE(tripWaypoints[2].hidden);
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_EQ(r.currentRow, 4);               // waypoint 6 moved into the deleted 5's place
    EXPECT_EQ(clipboardNames(), QStringList({"c0"}));   // delete leaves the clipboard alone
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].action, TripUndoAction::Delete);
    // The removal passes this word instead of an index list. The marks still set at the time of
    // the call are therefore what tells which waypoints are meant, and the recorder has to run
    // before they are gone.
    EXPECT_EQ(undo[0].waypoints, QStringLiteral("SEL"));
    EXPECT_EQ(undo[0].markedAtCall, QList<int>({2, 5}));   // recorded before the change
    // Four waypoints at indices 1 to 4 need at least five elements, because index 0 takes one as
    // well.
    EXPECT_GE(tripWaypoints.size(), 5u);
}

TEST_F(EditCommandsTest, DeletingEveryWaypointLeavesAnEmptyTrip)
{
    makeMainTrip(3);
    mark(tripWaypoints, {1, 2, 3});
    const MarkedEditResult r = deleteMarkedWaypoints(mainTripTarget(), 3);
    EXPECT_TRUE(r.allRows);
    EXPECT_EQ(tripHeader.count, 0);
    // With no waypoint left the row is still 1 and not 0, which matches the single blank row the
    // table shows for an empty trip.
    EXPECT_EQ(r.currentRow, 1);
    EXPECT_GE(tripWaypoints.size(), 1u);
    TripGridModel model(TripGridRole::MainTrip);
    EXPECT_EQ(model.rowCount(), 1);   // the one blank row of an empty trip
}

TEST_F(EditCommandsTest, CurrentRowAfterRemovalStaysInTheTrip)
{
    struct Case { std::initializer_list<int> marked; int current; int expected; };
    // Each expected row is the current row less the marked rows above it, held between 1 and the
    // number of waypoints left. With {1, 2} marked, row 5 becomes 5 - 2 = 3. With {4, 5} marked,
    // row 5 gives 5 - 1 = 4, but three waypoints remain, so it is 3. The rows 0 and 99 lie outside
    // the trip and end at 1 and 4.
    const Case cases[] = {
        {{1, 2}, 1, 1}, {{1, 2}, 2, 1}, {{1, 2}, 5, 3}, {{4, 5}, 5, 3}, {{4, 5}, 4, 3},
        {{2}, 3, 2},    {{2}, 1, 1},    {{3}, 0, 1},    {{3}, 99, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current);
        // The trip is rebuilt for each case, since the deletion before it left fewer than five
        // waypoints.
        makeMainTrip(5);
        mark(tripWaypoints, c.marked);
        EXPECT_EQ(deleteMarkedWaypoints(mainTripTarget(), c.current).currentRow, c.expected);
    }
}

TEST_F(EditCommandsTest, CutFillsTheClipboardInTripOrderUnmarkedAndUnhidden)
{
    makeMainTrip(8);
    mark(tripWaypoints, {3, 4, 7});
    // One hidden waypoint is cut and one stays, so the test sees both outcomes: 4 must lose the
    // flag on its way to the clipboard, while 8 keeps it and ends at index 8 - 3 = 5.
    tripWaypoints[4].hidden = true;
    tripWaypoints[8].hidden = true;
    // Set beforehand so that finding it false afterwards proves that the cut reset it.
    wpClipboardReversed = true;
    const MarkedEditResult r = cutMarkedWaypoints(mainTripTarget(), 1);
    EXPECT_EQ(r.marked, 3);
    EXPECT_EQ(wpClipboardUBound, 2);
    EXPECT_EQ(clipboardNames(), QStringList({"3", "4", "7"}));
    for (const TripWaypoint& w : wpClipboard) {
        EXPECT_FALSE(w.selected);
        EXPECT_FALSE(w.hidden);
    }
    EXPECT_FALSE(wpClipboardReversed);
    EXPECT_EQ(mainNames(), QStringList({"1", "2", "5", "6", "8"}));
    EXPECT_TRUE(numbered(tripHeader, tripWaypoints));
    EXPECT_TRUE(tripWaypoints[5].hidden);   // cut keeps the hidden flags of the rest
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].action, TripUndoAction::Cut);
    EXPECT_EQ(undo[0].waypoints, QStringLiteral("SEL"));
    EXPECT_EQ(undo[0].markedAtCall, QList<int>({3, 4, 7}));
}

TEST_F(EditCommandsTest, ClipboardIsSizedByTheCommandsOwnCount)
{
    makeMainTrip(300);
    // Marks the odd indices 1, 3, .. 299, which makes 150 records, an upper index of 149 and "299"
    // as the last name.
    for (int i = 1; i <= 300; i += 2)
        tripWaypoints[size_t(i)].selected = true;
    // The earlier record must be replaced. If the copy were appended to it, the clipboard would
    // hold 151 records.
    setClipboard({"old"});
    EXPECT_EQ(copyMarkedWaypoints(mainTripTarget()).marked, 150);
    EXPECT_EQ(wpClipboardUBound, 149);
    EXPECT_EQ(wpClipboard.size(), 150u);
    EXPECT_EQ(wpClipboard.back().name, QStringLiteral("299"));
}

TEST_F(EditCommandsTest, CutInTheInsertFromTripRecordsNoUndo)
{
    // Building the main trip also clears its modified flag, so the check below can tell whether
    // the cut touched the wrong trip.
    makeMainTrip(2);
    makeInsertTrip(4);
    mark(insertTripWaypoints, {2});
    cutMarkedWaypoints(insertTripTarget(), 2);
    EXPECT_TRUE(insertTripHeader.modified);
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_EQ(clipboardNames(), QStringList({"2"}));
    EXPECT_EQ(names(insertTripHeader, insertTripWaypoints), QStringList({"1", "3", "4"}));
    // The cut did change the insert-from trip, yet no entry arrives: the undo record is kept for
    // the main trip, and an entry here would describe waypoints of another trip.
    EXPECT_TRUE(undo.empty());
}

TEST_F(EditCommandsTest, CopyUnmarksAndKeepsTheTrip)
{
    makeMainTrip(8);
    mark(tripWaypoints, {2, 4});
    tripWaypoints[4].hidden = true;
    const MarkedEditResult r = copyMarkedWaypoints(mainTripTarget());
    EXPECT_EQ(clipboardNames(), QStringList({"2", "4"}));
    // The flag is cleared on the clipboard's record and kept on the original in the trip. Clearing
    // it before the record is duplicated would unhide the waypoint in the trip too.
    EXPECT_FALSE(wpClipboard[1].hidden);
    EXPECT_TRUE(tripWaypoints[4].hidden);
    EXPECT_EQ(mainNames().size(), 8);
    EXPECT_TRUE(markedMain().isEmpty());
    EXPECT_EQ(r.markedRows, QList<int>({2, 4}));
    // Copy is given no current row. It returns the last marked one, here 4 out of {2, 4}.
    EXPECT_EQ(r.currentRow, 4);
    // Losing the marks does not count as a change to the trip, so neither the modified flag nor
    // the undo record is touched.
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(undo.empty());
}

TEST_F(EditCommandsTest, PasteBeforeOrAfterTheCurrentRow)
{
    struct Case { int answer; QStringList order; const char* undoList; };
    // The answer is the index of the button pressed. The undo list holds the indices the new block
    // occupies after the paste: two records after row 3 take 4 and 5, two records before it take 3
    // and 4.
    const Case cases[] = {
        {1, {"1", "2", "3", "c0", "c1", "4", "5"}, "4;5;"},   // Danach
        {0, {"1", "2", "c0", "c1", "3", "4", "5"}, "3;4;"},   // Davor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        makeMainTrip(5);
        // The cases share one fixture object, so entries and calls of the previous case must go
        // before the counts of one below can hold.
        undo.clear();
        script().clear();
        setClipboard({"c0", "c1"});
        mark(tripWaypoints, {1, 5});
        script().push(c.answer);
        const PasteResult r = pasteWaypointClipboard(mainTripTarget(), 3);
        EXPECT_EQ(r.outcome, Outcome::Pasted);
        EXPECT_EQ(mainNames(), c.order);
        EXPECT_TRUE(numbered(tripHeader, tripWaypoints));
        // The row number stays 3 either way, but the waypoint on it differs: after "Danach" it is
        // still waypoint 3, after "Davor" it is c0.
        EXPECT_EQ(r.currentRow, 3);
        EXPECT_TRUE(tripHeader.modified);
        // A mark before the insertion row stays; one after it goes.
        EXPECT_EQ(markedMain(), QList<int>({1}));
        ASSERT_EQ(undo.size(), 1u);
        EXPECT_EQ(undo[0].action, TripUndoAction::Insert);
        EXPECT_EQ(undo[0].waypoints, QString::fromLatin1(c.undoList));
        EXPECT_EQ(undo[0].namesAtCall, c.order);   // recorded after the change
        // Pasting leaves the records on the clipboard, so the same block can be pasted again.
        EXPECT_EQ(clipboardNames(), QStringList({"c0", "c1"}));
        ASSERT_EQ(script().calls().size(), 1u);
        const MessageRequest& q = script().calls()[0].request;
        EXPECT_EQ(q.title, QStringLiteral("Einfügen"));
        EXPECT_EQ(q.caption0, QStringLiteral("Davor"));
        EXPECT_EQ(q.caption1, QStringLiteral("Danach"));
        EXPECT_EQ(q.caption2, QStringLiteral("Abbrechen"));
        EXPECT_EQ(q.result, 1);
        EXPECT_EQ(q.icon, 2);
        EXPECT_EQ(q.text, QStringLiteral("Soll die Zwischenablage \\b vor \\b0 oder \\b nach \\b0 der \\par "
                                         "aktuellen Tabellenposition eingefügt werden?"));
    }
}

TEST_F(EditCommandsTest, PasteCancelledOrClosedChangesNothing)
{
    // 2 is the index of the third button, "Abbrechen", and -1 stands for the close box. Both must
    // end as Cancelled.
    for (int answer : {2, -1}) {
        SCOPED_TRACE(answer);
        makeMainTrip(5);
        setClipboard({"c0"});
        script().push(answer);
        EXPECT_EQ(pasteWaypointClipboard(mainTripTarget(), 3).outcome, Outcome::Cancelled);
        EXPECT_EQ(mainNames(), QStringList({"1", "2", "3", "4", "5"}));
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_TRUE(undo.empty());
    }
}

TEST_F(EditCommandsTest, PasteIntoAnEmptyTripAsksNothing)
{
    makeMainTrip(0);
    setClipboard({"c0", "c1", "c2"});
    // There is no waypoint to paste before or after, so no answer is scripted and no call may be
    // logged. The block starts at index 1, which gives the undo list "1;2;3;".
    const PasteResult r = pasteWaypointClipboard(mainTripTarget(), 1);
    EXPECT_EQ(r.outcome, Outcome::Pasted);
    EXPECT_TRUE(r.intoEmptyTrip);
    EXPECT_EQ(r.currentRow, 1);
    EXPECT_TRUE(script().calls().empty());
    EXPECT_EQ(mainNames(), QStringList({"c0", "c1", "c2"}));
    EXPECT_TRUE(numbered(tripHeader, tripWaypoints));
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].waypoints, QStringLiteral("1;2;3;"));
}

TEST_F(EditCommandsTest, PasteTwiceInsertsTheSameRecordsTwice)
{
    makeMainTrip(1);
    setClipboard({"c0"});
    // Each paste asks its own question, so two pastes need two answers.
    script().pushAll({1, 1});
    pasteWaypointClipboard(mainTripTarget(), 1);
    pasteWaypointClipboard(mainTripTarget(), 1);
    EXPECT_EQ(mainNames(), QStringList({"1", "c0", "c0"}));
}

TEST_F(EditCommandsTest, EmptyClipboardPastesNothing)
{
    makeMainTrip(2);
    EXPECT_EQ(pasteWaypointClipboard(mainTripTarget(), 1).outcome, Outcome::EmptyClipboard);
    // An upper index beyond the records pastes only the records there are.
    setClipboard({"c0"});
    // One record gives an upper index of 0. Setting it to 5 claims six records while the vector
    // holds one, so the paste has to take the smaller number to stay inside the vector.
    wpClipboardUBound = 5;
    script().push(1);
    const PasteResult r = pasteWaypointClipboard(mainTripTarget(), 2);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(mainNames(), QStringList({"1", "2", "c0"}));
    EXPECT_TRUE(script().calls().size() == 1);
}

TEST_F(EditCommandsTest, PasteStopsAtTwentyThousandWaypoints)
{
    struct Case { int count, k; bool pasted; };
    // The limit is inclusive: 19990 + 10 = 20000 is pasted, 19990 + 11 = 20001 is refused. A
    // refusal is complete, the block is not cut down to what would still fit. The cases starting
    // from 0 check that the empty trip, which skips the question, is held to the same limit.
    const Case cases[] = {{19990, 10, true}, {19990, 11, false}, {0, 20000, true}, {0, 20001, false},
                          {20000, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " + " << c.k);
        makeMainTrip(c.count);
        script().clear();
        undo.clear();
        QStringList clip;
        for (int v = 0; v < c.k; ++v)
            clip << QStringLiteral("c");
        setClipboard(clip);
        // Pasting into the empty trip does not use this answer, and neither does a refused paste.
        // The clear at the start of the next case keeps it from being taken there.
        script().push(1);
        const PasteResult r = pasteWaypointClipboard(mainTripTarget(), 1);
        EXPECT_EQ(r.outcome, c.pasted ? Outcome::Pasted : Outcome::OverLimit);
        EXPECT_EQ(tripHeader.count, c.pasted ? c.count + c.k : c.count);
        EXPECT_LE(tripHeader.count, maxTripWaypoints);
        EXPECT_EQ(tripHeader.modified, c.pasted);
        if (!c.pasted) {
            // A single call, the message naming the limit, shows that the question about before or
            // after is not put to the user when the block cannot fit anyway.
            ASSERT_EQ(script().calls().size(), 1u);
            EXPECT_EQ(script().calls()[0].kind, crv::ScriptedInteraction::Kind::MessageBox);
            EXPECT_TRUE(script().calls()[0].prompt.contains(QStringLiteral("20000")));
            EXPECT_TRUE(undo.empty());
        }
    }
}

TEST_F(EditCommandsTest, PasteIntoTheInsertFromTripUnhidesTheWaypointsBehindTheBlock)
{
    makeMainTrip(1);
    makeInsertTrip(4);
    // The block goes in after row 2, so one hidden waypoint lies before it and one behind.
    // Waypoint 1 stays hidden; waypoint 3 moves to index 4 and is shown again.
    insertTripWaypoints[1].hidden = true;
    insertTripWaypoints[3].hidden = true;
    setClipboard({"c0"});
    script().push(1);
    pasteWaypointClipboard(insertTripTarget(), 2);
    EXPECT_EQ(names(insertTripHeader, insertTripWaypoints), QStringList({"1", "2", "c0", "3", "4"}));
    EXPECT_TRUE(insertTripWaypoints[1].hidden);
    EXPECT_FALSE(insertTripWaypoints[4].hidden);
    EXPECT_TRUE(insertTripHeader.modified);
    EXPECT_TRUE(undo.empty());
}

TEST_F(EditCommandsTest, ReverseTurnsTheMarkedStretchAround)
{
    struct Case {
        std::initializer_list<int> marked;
        std::vector<int> answers;   // the gaps question's answers; empty = not asked
        QStringList order;
        const char* undoList;       // "" = nothing recorded
    };
    // A stretch without gaps is turned around at once. Marks on 3 and 6 span four rows with only
    // two marked, so the question comes first, and answer 0 reverses all of 3 to 6, including the
    // unmarked 4 and 5. A single mark or none leaves nothing to turn around and asks nothing.
    const Case cases[] = {
        {{3, 4, 5}, {}, {"1", "2", "5", "4", "3", "6", "7"}, "3;4;5;"},
        {{3, 6}, {0}, {"1", "2", "6", "5", "4", "3", "7"}, "3;4;5;6;"},
        {{3, 6}, {1}, {"1", "2", "3", "4", "5", "6", "7"}, ""},
        {{3, 6}, {-1}, {"1", "2", "3", "4", "5", "6", "7"}, ""},   // the close box cancels
        {{4}, {}, {"1", "2", "3", "4", "5", "6", "7"}, ""},
        {{}, {}, {"1", "2", "3", "4", "5", "6", "7"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoList);
        makeMainTrip(7);
        undo.clear();
        script().clear();
        mark(tripWaypoints, c.marked);
        // Waypoint 3 is at the edge of the reversed stretch, so its flag has to move: to index 5
        // in the first case and to index 6 in the second.
        tripWaypoints[3].hidden = true;
        for (int a : c.answers)
            script().push(a);
        const ReverseResult r = reverseMarkedWaypoints(mainTripTarget());
        EXPECT_EQ(mainNames(), c.order);
        EXPECT_TRUE(numbered(tripHeader, tripWaypoints));
        EXPECT_EQ(script().calls().size(), c.answers.size());
        // An empty list starts with the terminating zero, so the first character tells whether the
        // case expects a reversal.
        const bool reversed = *c.undoList != 0;
        EXPECT_EQ(r.reversed, reversed);
        EXPECT_EQ(tripHeader.modified, reversed);
        if (!reversed) {
            EXPECT_TRUE(undo.empty());
            continue;
        }
        ASSERT_EQ(undo.size(), 1u);
        EXPECT_EQ(undo[0].action, TripUndoAction::Change);
        EXPECT_EQ(undo[0].waypoints, QString::fromLatin1(c.undoList));
        // The names are still in the old order, so the entry is recorded before the change. A
        // paste is recorded after it.
        EXPECT_EQ(undo[0].namesAtCall, QStringList({"1", "2", "3", "4", "5", "6", "7"}));
        // Marks and hidden flags travel with their waypoints.
        for (int i = 1; i <= 7; ++i) {
            // The name keeps the index the waypoint had at the start, while its number follows the
            // new position. That is why the flags are compared by name.
            const TripWaypoint& w = tripWaypoints[size_t(i)];
            EXPECT_EQ(w.hidden, w.name == QStringLiteral("3"));
            EXPECT_EQ(w.selected, std::find(c.marked.begin(), c.marked.end(), w.name.toInt()) != c.marked.end());
        }
    }
}

TEST_F(EditCommandsTest, GapsQuestionNamesFirstAndLastInBothLanguages)
{
    makeMainTrip(7);
    mark(tripWaypoints, {3, 6});
    reverseMarkedWaypoints(mainTripTarget());
    // The offset selects the English strings. It is global, so it goes back to 0 before the
    // assertions, because a failing ASSERT leaves the test at once and would carry English into
    // later tests.
    languageOffset = 3000;
    reverseMarkedWaypoints(mainTripTarget());
    languageOffset = 0;
    ASSERT_EQ(script().calls().size(), 2u);
    const MessageRequest& de = script().calls()[0].request;
    EXPECT_EQ(de.text, QStringLiteral("In Ihrem markierten Bereich sind Lücken!\\par\\par        Erste WP: 3 - Letzte WP: "
                                      "6\\par\\par Wollen Sie den kompletten Bereich zwischen dem ersten markierten"
                                      "\\par Wegpunkt und dem letzten markierten Wegpunkt umkehren?"));
    EXPECT_EQ(de.title, QStringLiteral("Umkehren"));
    EXPECT_EQ(de.caption0, QStringLiteral("Umkehren"));
    EXPECT_EQ(de.caption1, QStringLiteral("Abbrechen"));
    EXPECT_EQ(de.kind, 1);
    EXPECT_EQ(de.result, 1);
    EXPECT_EQ(de.icon, 1);
    const MessageRequest& en = script().calls()[1].request;
    EXPECT_EQ(en.text, QStringLiteral("In your selection are some gaps!\\par\\par First selected WP: 3 - last sel. WP: 6"
                                      "\\par\\par Do you want to reverse the complete selection between the first "
                                      "\\par and the last selected Waypoint?"));
    EXPECT_EQ(en.caption0, QStringLiteral("Reverse the Selection"));
    EXPECT_EQ(en.caption1, QStringLiteral("Cancel"));
}

TEST_F(EditCommandsTest, ReverseInTheInsertFromTripRecordsNoUndo)
{
    makeMainTrip(1);
    makeInsertTrip(3);
    // All three are marked without a gap, so no question is asked and no answer has to be
    // scripted.
    mark(insertTripWaypoints, {1, 2, 3});
    EXPECT_TRUE(reverseMarkedWaypoints(insertTripTarget()).reversed);
    EXPECT_EQ(names(insertTripHeader, insertTripWaypoints), QStringList({"3", "2", "1"}));
    EXPECT_TRUE(insertTripHeader.modified);
    EXPECT_TRUE(undo.empty());
}

// Random commands on trips of 0, 1, 2 and 500 waypoints in both trips: after
// every step the table shows one row per waypoint (one for an empty trip),
// numbers equal indices, the clipboard holds unmarked, unhidden records and
// the trip stays within the limit.
TEST_F(EditCommandsTest, RandomCommandsKeepTheTripSound)
{
    // The fixed seed makes a failing run repeatable. Adding, removing or reordering draws changes
    // all later steps and with them the totals checked at the end.
    std::mt19937 rng(1412);
    TripGridModel mainModel(TripGridRole::MainTrip);
    TripGridModel insertModel(TripGridRole::InsertFromTrip);
    // Only the main trip's model listens to the notifier. Its row count below is therefore right
    // only if the commands announce their changes themselves.
    mainModel.followChanges(changeNotifier());
    int removed = 0, pasted = 0, reversed = 0;
    for (int size : {0, 1, 2, 500}) {
        for (bool mainTrip : {true, false}) {
            SCOPED_TRACE(testing::Message() << size << (mainTrip ? " main" : " insert-from"));
            makeMainTrip(size);
            makeInsertTrip(size);
            wpClipboard.clear();
            // The upper index has to be reset together with the vector, since the check that the
            // size equals the index plus one already applies after the first step.
            wpClipboardUBound = -1;
            // The trips were filled directly in the globals, which announces nothing, so both
            // models must be told before their rows are compared.
            mainModel.tripReset();
            insertModel.tripReset();
            // The target is built once and used for 400 steps. This works because its header and
            // waypoints refer to the live trip, so the count read in each step is the current one.
            const TripEditTarget target = mainTrip ? mainTripTarget() : insertTripTarget();
            TripGridModel& model = mainTrip ? mainModel : insertModel;
            for (int step = 0; step < 400; ++step) {
                const int count = target.header.count;
                // Mark a few waypoints at random.
                for (int m = std::uniform_int_distribution<int>(0, 4)(rng); m > 0 && count > 0; --m)
                    target.waypoints[size_t(std::uniform_int_distribution<int>(1, count)(rng))].selected ^= true;
                if (count > 0 && rng() % 7 == 0)
                    target.waypoints[size_t(std::uniform_int_distribution<int>(1, count)(rng))].hidden ^= true;
                // The range goes one past the trip at the top and down to -1, so the commands also
                // get current rows that do not exist.
                const int current = std::uniform_int_distribution<int>(-1, count + 1)(rng);
                script().clear();
                // Answers from -1 to 2 cover the close box and all three buttons. Unused ones are
                // dropped by the clear in the next step.
                for (int a = 0; a < 2; ++a)
                    script().push(std::uniform_int_distribution<int>(-1, 2)(rng));
                switch (rng() % 5) {
                // The negated flag adds 1 when something was removed and 0 when nothing was
                // marked, so the total counts commands that had an effect.
                case 0: removed += !deleteMarkedWaypoints(target, current).nothingMarked; break;
                case 1: removed += !cutMarkedWaypoints(target, current).nothingMarked; break;
                case 2: copyMarkedWaypoints(target); break;
                case 3: pasted += pasteWaypointClipboard(target, current).outcome == Outcome::Pasted; break;
                default: reversed += reverseMarkedWaypoints(target).reversed; break;
                }
                if (!mainTrip)
                    model.tripReset();   // the window announces the insert-from trip's changes itself
                ASSERT_GE(target.header.count, 0);
                ASSERT_LE(target.header.count, maxTripWaypoints);
                // Strictly greater, because index 0 takes an element in addition to the waypoints.
                ASSERT_GT(target.waypoints.size(), size_t(target.header.count));
                ASSERT_EQ(model.rowCount(), std::max<int>(1, target.header.count));
                ASSERT_TRUE(numbered(target.header, target.waypoints));
                ASSERT_EQ(int(wpClipboard.size()), wpClipboardUBound + 1);
                for (const TripWaypoint& w : wpClipboard) {
                    ASSERT_FALSE(w.selected);
                    ASSERT_FALSE(w.hidden);
                }
            }
        }
    }
    // Every command really ran, many times.
    EXPECT_GT(removed, 200);
    // These lower bounds keep the test from passing on commands that did nothing. The two runs
    // that start with size 0 have nothing to mark and an empty clipboard, so they stay empty
    // throughout, and the totals come from the other 6 * 400 = 2400 steps.
    EXPECT_GT(pasted, 100);
    EXPECT_GT(reversed, 30);
}
