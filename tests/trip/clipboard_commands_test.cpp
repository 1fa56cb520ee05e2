// The map's clipboard commands on the current trip: copy, cut and delete of
// the selected waypoints (repeated and outside entries in the selection, the
// new current waypoint, numbers, marks, the undo entry) and paste with its
// before/after question.
#include "core/settings_state.h"
#include "trip/clipboard_commands.h"
#include "trip/edit_undo.h"
#include "trip_undo_support.h"

using namespace crv;
using namespace triptest;
using crvtest::script;

namespace {

// The clipboard, the selection and the edit hooks are globals that outlive a test, so each test
// here starts with an empty clipboard and hands back a state without hooks or selection.
class ClipboardTest : public UndoTest {
protected:
    void SetUp() override
    {
        UndoTest::SetUp();
        script().clear();
        wpClipboard.clear();
        // The highest used index, not a count: records lie at 0 to wpClipboardUBound, so -1 means
        // empty and 0 means one record.
        wpClipboardUBound = -1;
        wpClipboardReversed = false;
    }
    void TearDown() override
    {
        // Hooks set by a test capture its local variables by reference. Left in place, they would
        // refer to variables that are gone once the test body has returned.
        editUndoHooks() = {};
        selectionCount = 0;
        UndoTest::TearDown();
    }
    // Writes the list from selection[1] on, as the selection counts from 1 and its first entry is
    // the current waypoint. Entries behind the new count keep their old values, so selectionCount
    // alone says what is valid.
    static void select(std::initializer_list<int> list)
    {
        selectionCount = int16_t(list.size());
        int k = 1;
        for (int i : list)
            selection[size_t(k++)] = int16_t(i);
    }
    // "WP 3 ..." read as 3.
    static int numberIn(const QString& name) { return name.section(QLatin1Char(' '), 1, 1).toInt(); }
    // Reads the numbers from the names, because the number field is rewritten when waypoints go.
    // After waypoint 3 of 4 is cut, the fields run 1, 2, 3 but the names still give 1, 2, 4 and so
    // show which ones stayed.
    static std::vector<int> tripNumbers()
    {
        std::vector<int> v;
        for (const QString& n : names())
            v.push_back(numberIn(n));
        return v;
    }
    // Goes by wpClipboardUBound rather than by the vector's size, as records behind that index do
    // not count as clipboard contents.
    static std::vector<int> clipboardNumbers()
    {
        std::vector<int> v;
        for (int k = 0; k <= wpClipboardUBound; ++k)
            v.push_back(numberIn(wpClipboard[size_t(k)].name));
        return v;
    }
};

}  // namespace

TEST_F(ClipboardTest, CutAndDeleteTakeEachSelectedWaypointOnceAndKeepTheCurrentOneInTheTrip)
{
    struct Case {
        const char* name;
        int trip;
        std::initializer_list<int> selected;
        std::vector<int> kept;
        std::vector<int> clipboard;   // selection order
        // In these rows it is the first valid selected number, less one, less the removed
        // waypoints in front of it, but at least 1 while something is kept. Selection 7, 3 gives 7
        // - 1 - 1 = 5, which is old waypoint 6; selection 1, 2 gives 0 and is raised to 1.
        int current;                  // index after the command; 0 = none
    } cases[] = {
        {"selection 7, 3: waypoint 7 first", 8, {7, 3}, {1, 2, 4, 5, 6, 8}, {7, 3}, 5},
        {"a waypoint named twice counts once", 6, {3, 3, 5, 3}, {1, 2, 4, 6}, {3, 5}, 2},
        {"entries outside the trip are passed over", 4, {2, 0, -3, 99, 2}, {1, 3, 4}, {2}, 1},
        {"starting with waypoint 1: the first kept one is current", 4, {1, 2}, {3, 4}, {1, 2}, 1},
        {"current is the last: stays inside the shorter trip", 5, {5, 1, 2}, {3, 4}, {5, 1, 2}, 2},
        {"in front of the current one removed too", 6, {4, 3}, {1, 2, 5, 6}, {4, 3}, 2},
        {"every waypoint", 3, {2, 1, 3}, {}, {2, 1, 3}, 0},
        {"300 entries, most repeated", 10, {}, {1, 2, 3, 4, 5, 6, 7, 8, 10}, {9}, 8},
    };
    for (const bool cut : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cut ? "cut: " : "delete: ") + c.name);
            makeTrip(c.trip);
            // Drops the entry the previous case left behind, so that the count of 1 checked below
            // belongs to this command alone.
            tripUndo().clear();
            // An empty list in the table stands for the long selection: 300 entries that all name
            // waypoint 9, so just one waypoint may go.
            if (c.selected.size() == 0) {
                selectionCount = 300;
                for (int k = 1; k <= 300; ++k)
                    selection[size_t(k)] = 9;
            } else {
                select(c.selected);
            }
            // Marks and hidden flags of the trip manager do not travel.
            for (int i = 1; i <= c.trip; ++i)
                tripWaypoints[size_t(i)].selected = tripWaypoints[size_t(i)].hidden = i % 2 == 0;
            // A filled, reversed clipboard tells the two commands apart: cut has to replace the
            // records and reset the flag, delete has to leave both alone.
            wpClipboard = sampleWaypoints(2, 3, false);
            wpClipboardUBound = 1;
            wpClipboardReversed = true;
            tripHeader.modified = false;
            // Taken after the marks and the modified flag are set, so undo is measured against the
            // state the command found.
            const QByteArray before = tripBytes();

            ASSERT_TRUE(cut ? cutSelectedWaypoints() : deleteSelectedWaypoints());
            EXPECT_EQ(tripNumbers(), c.kept);
            for (int i = 1; i <= tripHeader.count; ++i) {
                EXPECT_EQ(tripWaypoints[size_t(i)].number, i);
                EXPECT_FALSE(tripWaypoints[size_t(i)].selected);
                EXPECT_FALSE(tripWaypoints[size_t(i)].hidden);
            }
            EXPECT_TRUE(tripHeader.modified);
            // The command replaces the selection by the new current waypoint alone, or by 0 with a
            // count of 0 when the trip has become empty.
            EXPECT_EQ(selection[1], c.current);
            EXPECT_EQ(selectionCount, c.current > 0 ? 1 : 0);
            if (cut) {
                EXPECT_EQ(clipboardNumbers(), c.clipboard);
                EXPECT_FALSE(wpClipboardReversed);
                for (int k = 0; k <= wpClipboardUBound; ++k) {
                    EXPECT_FALSE(wpClipboard[size_t(k)].selected);
                    EXPECT_FALSE(wpClipboard[size_t(k)].hidden);
                }
            } else {
                EXPECT_EQ(wpClipboardUBound, 1);   // delete leaves the clipboard
                EXPECT_TRUE(wpClipboardReversed);
            }
            EXPECT_EQ(tripUndo().undoStack().count(), 1);
            EXPECT_EQ(tripUndo().undoStack().top().aktion, int(cut ? UndoAction::Cut : UndoAction::Delete));
            // One line for each removed waypoint, not for each selection entry: the 300 repeated
            // entries leave a single line. The clipboard column serves as that count for delete as
            // well.
            EXPECT_EQ(tripUndo().undoStack().top().lines.size(), c.clipboard.size());

            // Undo puts back the trip as it was; redo takes the same out again.
            const QByteArray after = tripBytes();
            undoTrip();
            EXPECT_EQ(tripBytes(), before);
            redoTrip();
            EXPECT_EQ(tripBytes(), after);
        }
    }
}

TEST_F(ClipboardTest, WithoutASelectedWaypointCutAndDeleteChangeNothing)
{
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut" : "delete");
        makeTrip(3);
        tripHeader.modified = false;
        wpClipboard = sampleWaypoints(1, 3, false);
        wpClipboardUBound = 0;
        const QByteArray before = tripBytes();
        // Nothing selected at all, then only entries outside a trip of 3, with 4 just behind its
        // last waypoint and 0 just in front of its first.
        for (auto list : {std::initializer_list<int>{}, {0, 4, -1}}) {
            select(list);
            EXPECT_FALSE(cut ? cutSelectedWaypoints() : deleteSelectedWaypoints());
            EXPECT_EQ(tripBytes(), before);
            EXPECT_FALSE(tripHeader.modified);
            EXPECT_EQ(wpClipboardUBound, 0);
            EXPECT_TRUE(tripUndo().undoStack().isEmpty());
        }
    }
}

TEST_F(ClipboardTest, CopyFillsTheClipboardInSelectionOrderAndLeavesTheTrip)
{
    makeTrip(5);
    // The mark must be cleared in the clipboard's record but stay on the trip's own waypoint,
    // which shows that copy works on a duplicate.
    tripWaypoints[4].selected = tripWaypoints[4].hidden = true;
    tripHeader.modified = false;
    wpClipboardReversed = true;
    const QByteArray before = tripBytes();
    // The second 4 is a repeat and 77 lies outside the trip of 5, which leaves 4 and 2 in the
    // order they were selected.
    select({4, 2, 4, 77});
    copySelectedWaypoints();
    EXPECT_EQ(clipboardNumbers(), (std::vector<int>{4, 2}));
    EXPECT_FALSE(wpClipboard[0].selected);
    EXPECT_FALSE(wpClipboard[0].hidden);
    EXPECT_FALSE(wpClipboardReversed);
    EXPECT_EQ(tripBytes(), before);
    EXPECT_TRUE(tripWaypoints[4].selected);
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());

    // An empty selection empties the clipboard.
    select({});
    copySelectedWaypoints();
    EXPECT_EQ(wpClipboardUBound, -1);
}

TEST_F(ClipboardTest, DeleteFirstPutsDownAWaypointThatFollowsThePointer)
{
    makeTrip(4);
    select({2});
    QStringList order;
    bool placing = true;
    editUndoHooks().placingWaypoint = [&] { return placing; };
    // Notes the waypoint count at the moment of the call: 4 proves that placing ended before
    // anything was removed. Clearing the flag makes the other hook answer no from then on.
    editUndoHooks().endPlacing = [&] {
        order << QStringLiteral("put down %1").arg(tripHeader.count);
        placing = false;
    };
    ASSERT_TRUE(deleteSelectedWaypoints());
    order << QStringLiteral("deleted %1").arg(tripHeader.count);
    EXPECT_EQ(order, QStringList({"put down 4", "deleted 3"}));
}

TEST_F(ClipboardTest, PasteAsksBeforeOrAfterAndCancelOrCloseChangesNothing)
{
    struct Case {
        const char* name;
        // Index of the chosen button, counted from 0; -1 is the window closed without a choice.
        int answer;
        std::vector<int> want;   // trip numbers; 0 stands for a clipboard record
    } cases[] = {
        {"Davor", 0, {1, 0, 0, 2, 3}},
        {"Danach", 1, {1, 2, 0, 0, 3}},
        {"Abbrechen", 2, {1, 2, 3}},
        {"closed", -1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(3);
        tripHeader.modified = false;
        std::vector<TripWaypoint> clip = sampleWaypoints(2, 99, false);
        // The samples are laid out like a trip, with an unused slot 0, while the clipboard counts
        // from 0. Without this step record 0 would be the empty slot.
        clip.erase(clip.begin());
        // The name makes numberIn give 0, a number no trip waypoint has, so pasted records stand
        // out in the expected lists.
        for (TripWaypoint& w : clip)
            w.name = QStringLiteral("C 0");
        wpClipboard = clip;
        wpClipboardUBound = 1;
        select({2});
        script().clear();
        script().push(c.answer);
        const bool pasted = pasteAtCurrentWaypoint();
        EXPECT_EQ(pasted, c.answer == 0 || c.answer == 1);
        EXPECT_EQ(tripNumbers(), c.want);
        EXPECT_EQ(tripHeader.modified, pasted);
        EXPECT_EQ(tripUndo().undoStack().isEmpty(), !pasted);
        if (pasted) {
            EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Paste));
        }
        EXPECT_EQ(wpClipboardUBound, 1);   // the clipboard keeps its records

        ASSERT_EQ(script().calls().size(), 1u);
        const MessageRequest& q = script().calls()[0].request;
        EXPECT_EQ(q.text, resText(1408));
        EXPECT_EQ(q.kind, 2);
        EXPECT_EQ(q.caption0, QStringLiteral("Davor"));
        EXPECT_EQ(q.caption1, QStringLiteral("Danach"));
        EXPECT_EQ(q.caption2, QStringLiteral("Abbrechen"));
        EXPECT_EQ(q.title, QStringLiteral("Einfügen"));
        EXPECT_EQ(q.result, 1);   // "Danach" has the focus
        // The next case expects an empty undo stack after a cancelled question, so this paste's
        // entry must not remain.
        tripUndo().clear();
    }

    // An empty clipboard asks nothing; nor does a full one with no trip
    // open, which stays without a trip.
    wpClipboardUBound = -1;
    script().clear();
    EXPECT_FALSE(pasteAtCurrentWaypoint());
    EXPECT_TRUE(script().calls().empty());
    // Makes the two records, still in the vector, count again, so that only the missing trip can
    // be the reason for the refusal.
    wpClipboardUBound = 1;
    tripHeader = DocumentHeader{};
    tripHeader.count = -1;
    tripWaypoints.clear();
    // An answer that would paste lies ready, so a question asked by mistake would show in the
    // calls.
    script().push(1);
    EXPECT_FALSE(pasteAtCurrentWaypoint());
    EXPECT_TRUE(script().calls().empty());
    EXPECT_EQ(tripHeader.count, -1);
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
}

TEST_F(ClipboardTest, RandomSelectionsNeverBreakTheTripOrItsUndo)
{
    // The fixed seed lets a failing round, named by the trace, be repeated with the same build.
    std::mt19937 rng(15106);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // A new trip of 0 to 39 waypoints every 25 rounds; in between, the commands work on what
        // the earlier ones left, so their effects add up.
        if (round % 25 == 0) {
            makeTrip(int(rng() % 40), rng());
            tripUndo().clear();
        }
        const int n = tripHeader.count;
        // A selection of any length up to 300, inside and outside the trip, with repeats.
        selectionCount = int16_t(rng() % 301);
        // The values run from -5 to n + 5: with n = 3 the remainder is 0 to 13, less 5 gives -5 to
        // 8. The 11 also keeps the divisor above 0 for an empty trip.
        for (int k = 1; k <= selectionCount; ++k)
            selection[size_t(k)] = int16_t(int(rng() % uint32_t(n + 11)) - 5);
        const QByteArray before = tripBytes();
        const int op = int(rng() % 4);
        bool changed = false;
        switch (op) {
        case 0: changed = cutSelectedWaypoints(); break;
        case 1: changed = deleteSelectedWaypoints(); break;
        case 2: copySelectedWaypoints(); break;
        case 3:
            // A paste with an empty clipboard asks nothing and leaves its answer unused; it must
            // not be taken by a later question.
            script().clear();
            script().push(int(rng() % 4) - 1);
            changed = pasteAtCurrentWaypoint();
            break;
        }
        ASSERT_GE(tripHeader.count, 0);
        ASSERT_LE(tripHeader.count, maxTripWaypoints);
        // Slot 0 is unused, so a trip of n waypoints needs at least n + 1 entries.
        ASSERT_GT(tripWaypoints.size(), size_t(tripHeader.count));
        for (int i = 1; i <= tripHeader.count; ++i)
            ASSERT_EQ(tripWaypoints[size_t(i)].number, i);
        ASSERT_LE(wpClipboardUBound + 1, int(wpClipboard.size()));
        if (op <= 1 && changed) {
            ASSERT_LE(selection[1], tripHeader.count);
            ASSERT_EQ(selection[1] >= 1, tripHeader.count > 0);
        }
        // Covers copy, a paste without effect and a selection with nothing inside the trip. Undo
        // is skipped here, as it would take back the command of an earlier round.
        if (!changed) {
            ASSERT_EQ(tripBytes(), before);
            continue;
        }
        const QByteArray after = tripBytes();
        undoTrip();
        ASSERT_EQ(tripBytes(), before);
        // Besides checking redo, this brings the changed trip back for the next round to go on
        // with.
        redoTrip();
        ASSERT_EQ(tripBytes(), after);
    }
}
