// Preparing a run (the range swap, impossible ranges, the continue mode with
// its booked bunker and cut track), removing the fuel limit points of
// earlier runs, and inserting a point while the user's selection and
// clipboard are lent.
#include "routecalc/run_preparation.h"
#include "routecalc/calc_markers.h"
#include "routecalc_support.h"
#include "testsupport.h"

using namespace crv;
using namespace rctest;

namespace {

// The tests set up global state (trip, settings, markers, leg results, track), call prepareRun(),
// removeCalcPoints() or insertCalcPointDirectly(), and check both the returned values and the
// globals left behind. trip() replaces the trip and calcSettings as a whole, so a test sets its
// range, fuel values and waypoint kinds after calling it. It leaves markers, undo history,
// selection and clipboard alone. CalcTest::SetUp clears the markers and undo history once per
// test, not between the cases of a loop.
class PrepareTest : public CalcTest {
protected:
    static void trip(int n)
    {
        std::vector<GeoPoint> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back({float(i), float(i % 3)});
        makeTrip(pts);
        calcSettings = CalcSettings{};
        calcSettings.forward = -1;
        calcSettings.specCons = 0.03f;
        calcSettings.distStep = 0.2f;
    }
};

}  // namespace

// The direction is not taken as given: a From greater than To turns it round. From 9 To 3 with
// forward set becomes a backward run captioned 9 to 3, while the same range given backward becomes
// a forward run from 3 to 9. The names belong to the first leg in the resulting direction, so they
// are P9 and P8, or P3 and P4.
TEST_F(PrepareTest, RangeSwapCaptionAndPossibility)
{
    struct Case {
        const char* name;
        int count, from, to;
        bool forward;
        bool possible;
        int first, last;
        bool wantForward;
        QString fromName, toName;
    } cases[] = {
        {"From 9 To 3 runs backward", 10, 9, 3, true, true, 9, 3, false, "P9", "P8"},
        {"backward given reversed runs forward", 10, 9, 3, false, true, 3, 9, true, "P3", "P4"},
        {"forward", 10, 2, 5, true, true, 2, 5, true, "P2", "P3"},
        {"one waypoint", 1, 1, 1, true, false, 1, 1, true, "", ""},
        {"From = To", 10, 4, 4, true, false, 4, 4, true, "", ""},
        {"To beyond the trip", 10, 2, 11, true, false, 2, 11, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trip(c.count);
        calcSettings.fromWp = int16_t(c.from);
        calcSettings.toWp = int16_t(c.to);
        calcSettings.forward = c.forward ? -1 : 0;
        const RunPreparation p = prepareRun();
        EXPECT_EQ(p.possible, c.possible);
        // The leg number stays at the From that was entered, even where the caption starts at the
        // other end: 9 in the second case, although captionFirst is 3.
        EXPECT_EQ(p.legNumber, c.from);
        EXPECT_EQ(p.captionFirst, c.first);
        EXPECT_EQ(p.captionLast, c.last);
        EXPECT_EQ(calcSettings.forward != 0, c.wantForward);
        EXPECT_EQ(p.fromName, c.fromName);
        EXPECT_EQ(p.toName, c.toName);
        EXPECT_FALSE(p.continueMode);
    }
    // An empty trip sets From to 0.
    makeTrip({});
    calcSettings.fromWp = 3;
    EXPECT_FALSE(prepareRun().possible);
    EXPECT_EQ(calcSettings.fromWp, 0);
}

TEST_F(PrepareTest, NewRunRateAndResults)
{
    trip(5);
    calcSettings.fromWp = 1;
    calcSettings.toWp = 5;
    calcSettings.fuelCalc = -1;
    calcSettings.preferFromTrip = -1;
    calcSettings.fuelStock = 1234;
    tripWaypoints[1].meRate = 0.5f;
    tripWaypoints[1].rateDist = 10;
    routeCalc().legResults.assign(9, CalcLegResult{1, 2, 3});
    RunPreparation p = prepareRun();
    EXPECT_FLOAT_EQ(p.rate, 0.05f);
    EXPECT_EQ(p.stock, 1234);
    // A new run drops the results of earlier ones. Waypoints count from 1, so the one entry left
    // is the unused index 0.
    EXPECT_EQ(routeCalc().legResults.size(), 1u);
    tripWaypoints[1].rateDist = 0;   // counts 1
    EXPECT_FLOAT_EQ(prepareRun().rate, 0.5f);
    // Without fuel accounting both rate and stock are 0, although the settings still hold a stock
    // of 1234.
    calcSettings.fuelCalc = 0;
    p = prepareRun();
    EXPECT_EQ(p.rate, 0);
    EXPECT_EQ(p.stock, 0);
}

TEST_F(PrepareTest, ContinueBooksTheBunkerCutsTheTrackAndRemovesPointsInRange)
{
    trip(12);
    for (int i = 1; i <= 12; ++i)
        tripWaypoints[i].cumDist = float(i * 10);
    tripWaypoints[6].fuelStock = 480;
    tripWaypoints[6].fuelUsed = 520;
    tripWaypoints[5].kind = WarningPoint;
    tripWaypoints[8].kind = WarningPoint;
    routeCalc().legResults.assign(13, CalcLegResult{});
    routeCalc().legResults[6] = {0.04f, 37, 0.01f};
    routeCalc().legResults[9] = {0.06f, 55, 0};
    // Continue mode needs this marker; the range below starts at the same waypoint.
    calcMarkers().continueAt = 6;
    calcTrackCount = 80;
    // Track points count from 1, so 80 points take 81 entries.
    calcTrack.assign(81, GeoPoint{});
    calcSettings.fromWp = 6;
    calcSettings.toWp = 12;
    calcSettings.fuelCalc = -1;
    calcSettings.fuelStock = 500;   // 20 above the stored stock
    calcSettings.specCons = 0.07f;
    int booked = 0;
    routeCalc().hooks.rowsWritten = [&](int first, int) { booked = first; };
    const RunPreparation p = prepareRun();
    EXPECT_TRUE(p.continueMode);
    EXPECT_EQ(booked, 6);
    EXPECT_EQ(p.bookedRow, 6);
    EXPECT_FLOAT_EQ(tripWaypoints[6].bunker, 20);
    EXPECT_TRUE(tripHeader.modified);
    // The rate entered for the continuation wins over the 0.04 stored at waypoint 6, and replaces
    // it in the leg results.
    EXPECT_FLOAT_EQ(p.rate, 0.07f);
    EXPECT_FLOAT_EQ(routeCalc().legResults[6].specCons, 0.07f);
    // The track is cut back to the pointCount stored for waypoint 6, so points beyond the 37th are
    // dropped before the run goes on.
    EXPECT_EQ(calcTrackCount, 37);
    EXPECT_EQ(p.fuelUsed, 520);
    EXPECT_DOUBLE_EQ(p.cumSm, 60);
    // Waypoint 6 has cumDist 60, so the run goes on from 60 sm, which is 111.12 km.
    EXPECT_NEAR(p.cumKm, 60 * 1.852, 1e-9);
    // Only the point inside the range went; the results moved with theirs.
    EXPECT_EQ(tripHeader.count, 11);
    EXPECT_EQ(tripWaypoints[5].kind, WarningPoint);
    EXPECT_EQ(calcSettings.fromWp, 6);
    EXPECT_EQ(calcSettings.toWp, 11);
    // The result of waypoint 9 now sits at 8, because the warning point at 8 was removed. Without
    // this shift, a later continue would cut the track at another waypoint's point count.
    EXPECT_FLOAT_EQ(routeCalc().legResults[8].pointCount, 55);
    // The removal records no undo entry.
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
}

// Outside continue mode, points before From go too. With From 8 on a calculation point, removing 5
// moves From to 7, and removing the point itself leaves From at 7, now the former waypoint 9. To
// drops from 12 to 10.
TEST_F(PrepareTest, RemovingPointsMovesTheRange)
{
    struct Case {
        const char* name;
        int from, to;
        bool continueMode;
        int wantCount, wantFrom, wantTo;
    } cases[] = {
        {"whole trip", 3, 12, false, 10, 3, 10},
        {"From on a point", 8, 12, false, 10, 7, 10},
        {"continue: only inside the range", 6, 12, true, 11, 6, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // trip() does not clear the history, so entries of the previous case would still be there
        // to undo.
        tripUndo().clear();
        trip(12);
        tripWaypoints[5].kind = WarningPoint;
        tripWaypoints[8].kind = DeadPoint;
        calcSettings.fromWp = int16_t(c.from);
        calcSettings.toWp = int16_t(c.to);
        calcMarkers().continueAt = c.continueMode ? 6 : 0;
        // The run that left the warning point recorded its insertion.
        recordTripEdit(UndoAction::Paste, std::vector<int>{5});
        removeCalcPoints();
        EXPECT_EQ(tripHeader.count, c.wantCount);
        EXPECT_EQ(calcSettings.fromWp, c.wantFrom);
        EXPECT_EQ(calcSettings.toWp, c.wantTo);
        for (int i = 1; i <= tripHeader.count; ++i)
            EXPECT_EQ(tripWaypoints[i].number, i);
        // No undo entry puts them back, and the insertion recorded with the
        // points in the trip no longer takes a row out.
        int16_t count = tripHeader.count;
        EXPECT_EQ(tripUndo().undo(tripWaypoints, count), UndoResult::NothingToDo);
        EXPECT_EQ(count, c.wantCount);
    }
}

// The selection counts from 1 and the clipboard from 0, with wpClipboardUBound as its last index.
// The waypoint's number decides where it goes in: at 7, the old P7 becomes row 8.
TEST_F(PrepareTest, InsertionLendsAndRestoresSelectionAndClipboard)
{
    trip(14);
    selection[1] = 5;
    selection[2] = 9;
    selection[3] = 12;
    selectionCount = 3;
    wpClipboard.assign(4, TripWaypoint{});
    for (int i = 0; i < 4; ++i)
        wpClipboard[size_t(i)].name = QStringLiteral("C%1").arg(i);
    wpClipboardUBound = 3;
    TripWaypoint w;
    w.name = QStringLiteral("warn");
    w.kind = WarningPoint;
    w.number = 7;
    EXPECT_TRUE(insertCalcPointDirectly(w));
    EXPECT_EQ(tripHeader.count, 15);
    EXPECT_EQ(tripWaypoints[7].name, QStringLiteral("warn"));
    EXPECT_EQ(tripWaypoints[8].name, QStringLiteral("P7"));
    // The same waypoints stay selected: 9 and 12 moved up with the trip.
    EXPECT_EQ(selectionCount, 3);
    EXPECT_EQ(selection[1], 5);
    EXPECT_EQ(selection[2], 10);
    EXPECT_EQ(selection[3], 13);
    ASSERT_EQ(wpClipboard.size(), 4u);
    EXPECT_EQ(wpClipboardUBound, 3);
    EXPECT_EQ(wpClipboard[3].name, QStringLiteral("C3"));
    EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Paste));

    // 101 selected waypoints and an empty clipboard come back as they were.
    trip(150);
    selectionCount = 101;
    for (int i = 1; i <= 101; ++i)
        selection[size_t(i)] = int16_t(i + 20);
    wpClipboard.assign(1, TripWaypoint{});
    wpClipboard[0].name = QStringLiteral("kept");
    wpClipboardUBound = -1;
    w.number = 100;
    EXPECT_TRUE(insertCalcPointDirectly(w));
    EXPECT_EQ(selectionCount, 101);
    EXPECT_EQ(selection[1], 21);
    // Entry 80 held row 100, exactly the insertion position. A selected waypoint there moves up as
    // well, to 101, because the new point takes its row.
    EXPECT_EQ(selection[80], 100 + 1);
    EXPECT_EQ(selection[101], 121 + 1);
    // An upper bound of -1 marks the clipboard as empty although the vector still holds one
    // element; both must come back unchanged.
    EXPECT_EQ(wpClipboardUBound, -1);
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("kept"));
}
