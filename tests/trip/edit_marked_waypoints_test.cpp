// Editing the waypoints in hand together: which waypoints they are, the
// information text over the dialog, the fields the user entered written into
// every waypoint (and the empty ones not), and the one undo entry.
#include "core/settings_state.h"
#include "trip/edit_marked_waypoints.h"
#include "trip/edit_undo.h"
#include "trip_undo_support.h"

using namespace crv;
using namespace triptest;

namespace {

using EditMarkedTest = UndoTest;

// The dialog's answer with every field left empty.
TripWaypoint emptyAnswer()
{
    // The dialog is handed its mode in kind and the information text in name. Both are overwritten
    // here with the values that mean "no entry", so a case only has to set the fields it is about.
    TripWaypoint a = severalWaypointsRequest({1});
    a.kind = kindNotChosen;
    a.name = QStringLiteral("-");
    return a;
}

}  // namespace

TEST_F(EditMarkedTest, TheWaypointsInHand)
{
    makeTrip(8);
    for (TripWaypoint& w : tripWaypoints)
        w.selected = false;
    // Row 3 counts although it is unmarked. Rows 0 and 9 lie outside the trip's 1 to 8 and give an
    // empty list.
    EXPECT_EQ(markedWaypointList(3), (std::vector<int>{3})) << "no mark: the current row alone";
    EXPECT_TRUE(markedWaypointList(0).empty());
    EXPECT_TRUE(markedWaypointList(9).empty());
    // As soon as any waypoint is marked, the marks replace the current row: 3 is passed in but
    // does not appear in the result.
    tripWaypoints[7].selected = tripWaypoints[2].selected = true;
    EXPECT_EQ(markedWaypointList(3), (std::vector<int>{2, 7})) << "the marks in trip order";

    // The map's selection in its order, each waypoint once, none outside.
    const int16_t entries[] = {5, 3, 5, 0, 99, -4, 3, 8};
    // The selection counts from 1, so entry k goes into slot k + 1.
    for (size_t k = 0; k < std::size(entries); ++k)
        selection[k + 1] = entries[k];
    selectionCount = int16_t(std::size(entries));
    // The second 5 and the second 3 are dropped as repeats, and 0, 99 and -4 lie outside 1 to 8.
    // What remains keeps the order of first appearance.
    EXPECT_EQ(selectedWaypointList(), (std::vector<int>{5, 3, 8}));
    selectionCount = 0;
    EXPECT_TRUE(selectedWaypointList().empty());
    // The slots still hold 5 and 3, but with a count of 0 no number is a waypoint of the trip.
    tripHeader.count = 0;
    selectionCount = 2;
    EXPECT_TRUE(selectedWaypointList().empty());
}

TEST_F(EditMarkedTest, InformationTextListsTheNumbers)
{
    // Carriage returns separate the parts of the text, and section() counts from 0, so part 1 is
    // the line of numbers between the heading and the closing sentence.
    auto numbersOf = [](const QString& info) {
        return info.section(QChar(13), 1, 1);
    };
    auto run = [](int first, int count) {
        std::vector<int> v;
        for (int i = 0; i < count; ++i)
            v.push_back(first + i);
        return v;
    };
    // Thirteen two-digit numbers with twelve separators make 26 + 24 = 50 characters and stay
    // whole. Twenty would make 78, so they are cut after 50 and get three dots. The five leading
    // blanks are not part of the 50.
    struct Case {
        const char* name;
        std::vector<int> list;
        QString want;
    } cases[] = {
        {"three", {3, 5, 7}, QStringLiteral("     3, 5, 7")},
        {"exactly 50 characters", run(10, 13), QStringLiteral("     10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22")},
        {"longer: cut and trimmed", run(10, 20), QStringLiteral("     10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString info = severalWaypointsInfo(c.list);
        EXPECT_EQ(numbersOf(info), c.want);
        EXPECT_TRUE(info.startsWith(QStringLiteral("Sie haben folgende Wegpunkte selektiert: \r")));
        EXPECT_TRUE(info.endsWith(QStringLiteral("\r\rÄnderungen diese Sie jetzt vornehmen werden für diese Wegpunkte übernommen!")));
    }
    // Switched last, because the cases above expect the German texts.
    languageOffset = 3000;
    EXPECT_TRUE(severalWaypointsInfo({1}).startsWith(QStringLiteral("This are the selected waypoints: ")));
}

TEST_F(EditMarkedTest, EnteredFieldsGoIntoEveryWaypoint)
{
    // Each case describes one change twice: as the user's entry in an otherwise empty answer, and
    // as its effect on a waypoint. An empty second function means that the entry must be ignored.
    // The entered kind is a position in the dialog's list and not the stored kind, so position 3
    // becomes FairwayWaypoint.
    struct Case {
        const char* name;
        std::function<void(TripWaypoint&)> enter;      // what the user entered
        std::function<void(TripWaypoint&)> expected;   // applied to each old waypoint
    } cases[] = {
        {"nothing entered", [](TripWaypoint&) {}, [](TripWaypoint&) {}},
        {"speed 12", [](TripWaypoint& a) { a.speed = 12; }, [](TripWaypoint& w) { w.speed = 12; }},
        {"speed 0", [](TripWaypoint& a) { a.speed = 0; }, [](TripWaypoint& w) { w.speed = 0; }},
        {"latitude alone", [](TripWaypoint& a) { a.lat = -45.5f; }, [](TripWaypoint& w) { w.lat = -45.5f; }},
        {"longitude alone", [](TripWaypoint& a) { a.lon = 179.f; }, [](TripWaypoint& w) { w.lon = 179.f; }},
        {"latitude beyond the pole: no entry", [](TripWaypoint& a) { a.lat = -120; }, [](TripWaypoint&) {}},
        {"longitude beyond 180: no entry", [](TripWaypoint& a) { a.lon = 200; }, [](TripWaypoint&) {}},
        {"kind 'Wegpunkt (Revier)'", [](TripWaypoint& a) { a.kind = 3; }, [](TripWaypoint& w) { w.kind = FairwayWaypoint; }},
        {"kind 'Zielpunkt'", [](TripWaypoint& a) { a.kind = 0; }, [](TripWaypoint& w) { w.kind = DestinationPoint; }},
        {"kind 'Mittagsposition'", [](TripWaypoint& a) { a.kind = 4; }, [](TripWaypoint& w) { w.kind = NoonPosition; }},
        {"a kind the list does not have", [](TripWaypoint& a) { a.kind = 5; }, [](TripWaypoint&) {}},
        {"consumption 0.05/2: the divisor stays",
         [](TripWaypoint& a) {
             // Both parts of the consumption are entered, but only meRate may reach the waypoints,
             // and each keeps its own rateDist.
             a.meRate = 0.05f;
             a.rateDist = 2;
         },
         [](TripWaypoint& w) { w.meRate = 0.05f; }},
        {"name of blanks: one blank", [](TripWaypoint& a) { a.name = QStringLiteral(" "); },
         [](TripWaypoint& w) { w.name = QStringLiteral(" "); }},
        {"name", [](TripWaypoint& a) { a.name = QStringLiteral("Reede"); },
         [](TripWaypoint& w) { w.name = QStringLiteral("Reede"); }},
        {"time shift of blanks clears it", [](TripWaypoint& a) { a.timeShift = QStringLiteral("      "); },
         [](TripWaypoint& w) { w.setTimeShift(QString()); }},
        {"time shift 1,5", [](TripWaypoint& a) { a.timeShift = QStringLiteral("1,5"); },
         [](TripWaypoint& w) { w.setTimeShift(QStringLiteral("1,5")); }},
        {"not a number", [](TripWaypoint& a) { a.speed = a.lat = a.meRate = NAN; }, [](TripWaypoint&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(6);
        tripWaypoints[4].kind = WarningPoint;   // a warning point changes kind too
        // Copied after waypoint 4 became a warning point, so the expectation starts from the same
        // trip as the call.
        std::vector<TripWaypoint> want = tripWaypoints;
        const std::vector<int> list{2, 4, 5};
        for (int i : list)
            c.expected(want[size_t(i)]);
        TripWaypoint answer = emptyAnswer();
        c.enter(answer);
        writeSeveralWaypointValues(answer, list);
        // Compares the whole array, so a write to a waypoint outside the list, such as 3 or 6,
        // fails as well.
        EXPECT_EQ(tripWaypoints, want);
    }
}

TEST_F(EditMarkedTest, OneUndoEntryAfterOkNoneAfterCancel)
{
    makeTrip(7);
    const QByteArray before = tripBytes();
    const std::vector<int> list{3, 5, 7};
    QString shownName;
    int shownKind = 0;
    {
        SCOPED_TRACE("cancel");
        tripHeader.modified = false;
        // Set beforehand to show that the call clears the flag even when the user cancels.
        actionCancelled = true;
        // The callback plays the dialog. Cancel comes back as true with kindCancelled, the close
        // box as false, and neither may touch the trip. The speed of 3 is there so that a write
        // despite the cancel would change the bytes.
        EXPECT_FALSE(editSeveralWaypoints(list, [&](TripWaypoint& w) {
            shownName = w.name;
            shownKind = w.kind;
            w.kind = kindCancelled;
            w.speed = 3;
            return true;
        }));
        EXPECT_EQ(tripBytes(), before);
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_TRUE(tripUndo().undoStack().isEmpty());
        EXPECT_FALSE(actionCancelled);
        EXPECT_EQ(shownKind, severalWaypointsMode);
        EXPECT_EQ(shownName, severalWaypointsInfo(list));
        EXPECT_FALSE(editSeveralWaypoints(list, [](TripWaypoint&) { return false; })) << "the close box";
        EXPECT_TRUE(tripUndo().undoStack().isEmpty());
    }
    {
        SCOPED_TRACE("OK with every field empty: recorded and modified");
        // OK counts as an edit even without any entry: the trip becomes modified and one undo
        // entry is recorded.
        EXPECT_TRUE(editSeveralWaypoints(list, [](TripWaypoint& w) {
            w = emptyAnswer();
            return true;
        }));
        EXPECT_EQ(tripBytes().size(), before.size());
        EXPECT_TRUE(tripHeader.modified);
        EXPECT_EQ(tripUndo().undoStack().count(), 1);
        // Emptied so that the entry on top of the stack in the next block comes from that block's
        // edit.
        tripUndo().clear();
    }
    {
        SCOPED_TRACE("speed 12 for three, undone");
        EXPECT_TRUE(editSeveralWaypoints(list, [](TripWaypoint& w) {
            w = emptyAnswer();
            w.speed = 12;
            return true;
        }));
        for (int i : list)
            EXPECT_EQ(tripWaypoints[size_t(i)].speed, 12.f) << i;
        // A reference into the undo stack, so it is read before undoTrip() works on that stack.
        // The single entry holds one line for each of the three waypoints.
        const TripUndoEntry& e = tripUndo().undoStack().top();
        EXPECT_EQ(e.aktion, int(UndoAction::Change));
        EXPECT_EQ(e.lines.size(), 3u);
        // One undo must take back all three waypoints together, down to the same bytes as before
        // the edit.
        undoTrip();
        EXPECT_EQ(tripBytes(), before);
        redoTrip();
        EXPECT_EQ(tripWaypoints[5].speed, 12.f);
    }
}
