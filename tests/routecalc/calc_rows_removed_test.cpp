// Warning and dead points taken out of the trip while a run waits (the
// calculation menu's removal of them): the run goes on over the rows as
// they now are, forward and backward, and every leg's distance is written
// at its own row, against the oracle; also when the row the waiting leg
// heads for is one of those taken out.
#include "routecalc/run_preparation.h"
#include "routecalc_support.h"
#include "testsupport.h"

using namespace crv;
using namespace rctest;

namespace {

class RowsRemovedTest : public CalcTest {
protected:
    // North along a meridian, waypoints every 600 sm.
    static std::vector<GeoPoint> meridian(int n)
    {
        std::vector<GeoPoint> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back({20, float(-60 + i * 600.0 / 60.0425)});
        return pts;
    }
    static void settings(int n, bool forward)
    {
        standardSettings(n, forward);
        calcSettings.distStep = 1;
        calcSettings.fuelStock = 1000;
        calcSettings.stockLimit = 300;
        calcSettings.specCons = 0.5f;
        calcSettings.limitMonitoring = -1;
        calcSettings.stopAtLimit = -1;
    }
    // Each row's distance from the run's start as written, against the
    // oracle's sums over `pts` (the rows the trip has at the end).
    static void expectDistances(const std::vector<GeoPoint>& pts, bool forward)
    {
        const int n = int(pts.size());
        ASSERT_EQ(tripHeader.count, n);
        std::vector<double> want(size_t(n) + 1, 0.0);
        if (forward) {
            for (int i = 2; i <= n; ++i)
                want[size_t(i)] = want[size_t(i - 1)] + oracleSm(pts[size_t(i - 2)], pts[size_t(i - 1)]);
        } else {
            for (int i = n - 1; i >= 1; --i)
                want[size_t(i)] = want[size_t(i + 1)] + oracleSm(pts[size_t(i)], pts[size_t(i - 1)]);
        }
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            EXPECT_EQ(tripWaypoints[size_t(i)].kind, SeaWaypoint);
            EXPECT_NEAR(tripWaypoints[size_t(i)].cumDist, want[size_t(i)], 0.15);
        }
    }
    // Steps until the run pauses by itself; true when it did.
    static bool runToPause()
    {
        for (int guard = 0; guard < 10000; ++guard) {
            const CalcSliceResult r = routeCalc().runSteps(1000);
            if (r == CalcSliceResult::Paused)
                return true;
            if (r != CalcSliceResult::Stepping)
                return false;
        }
        return false;
    }
};

}  // namespace

// Paused at the warning point (and once more at the dead point), the points
// are taken out; the run resumed goes on to its end, each leg's distance at
// its own row (they went one row late: the row the leg headed for kept 0,
// the last leg was never run).
TEST_F(RowsRemovedTest, PointsTakenOutAtEachPauseKeepEveryLegAtItsRow)
{
    const struct Case {
        const char* name;
        bool forward;
        int pausesBeforeRemoval;
    } cases[] = {
        {"forward, at the warning point", true, 1},
        {"backward, at the warning point", false, 1},
        {"forward, at the dead point", true, 2},
        {"backward, at the dead point", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<GeoPoint> pts = meridian(6);
        makeTrip(pts);
        settings(6, c.forward);
        ASSERT_TRUE(routeCalc().begin());
        for (int p = 0; p < c.pausesBeforeRemoval; ++p) {
            ASSERT_TRUE(runToPause());
            if (p + 1 < c.pausesBeforeRemoval)
                routeCalc().resume();
        }
        ASSERT_EQ(tripHeader.count, 6 + c.pausesBeforeRemoval);
        ASSERT_EQ(removeCalcPoints(), c.pausesBeforeRemoval);
        ASSERT_EQ(tripHeader.count, 6);
        EXPECT_EQ(routeCalc().figures().runTo, 6) << "the caption's range";
        routeCalc().resume();
        // A dead point still to come goes in again and the run waits there:
        // it is taken out as well.
        CalcSliceResult r = runToEnd(0);
        if (r == CalcSliceResult::Paused) {
            EXPECT_EQ(removeCalcPoints(), 1);
            routeCalc().resume();
            r = runToEnd(0);
        }
        EXPECT_EQ(r, CalcSliceResult::Finished);
        expectDistances(pts, c.forward);
        TearDown();
    }
}

// A warning point an earlier run left in the trip is the row the waiting
// leg heads for, or the row it has just reached (the run waits there in its
// stop mode): taken out, the leg runs again from its start to the row that
// now follows it, and every leg is right.
TEST_F(RowsRemovedTest, TheRowTheWaitingLegHeadsForTakenOut)
{
    for (const bool atItsEnd : {false, true})
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        SCOPED_TRACE(atItsEnd ? "the leg's end reached" : "on the leg");
        SetUp();
        const std::vector<GeoPoint> pts = meridian(6);
        // The old point off the route between rows 3 and 4.
        std::vector<GeoPoint> withOld = pts;
        withOld.insert(withOld.begin() + 3, GeoPoint{25, pts[2].lat + 2});
        makeTrip(withOld);
        tripWaypoints[4].kind = WarningPoint;
        settings(7, forward);
        calcSettings.fuelCalc = 0;
        calcSettings.limitMonitoring = 0;
        const int legStart = forward ? 3 : 5;
        if (atItsEnd) {
            // Steps of 100 sm, the run waiting after each.
            calcSettings.distStep = 100;
            calcSettings.stopMode = -1;
        }
        ASSERT_TRUE(routeCalc().begin());
        // Paused on the leg towards row 4, the old point, or where it ends.
        bool onIt = false;
        for (int guard = 0; guard < 100000 && !onIt; ++guard) {
            const CalcSliceResult r = routeCalc().runSteps(atItsEnd ? 1 : 7);
            ASSERT_EQ(r, atItsEnd ? CalcSliceResult::Paused : CalcSliceResult::Stepping);
            routeCalc().resume();
            const CalcFigures& f = routeCalc().figures();
            onIt = f.legStart == legStart && (atItsEnd ? f.coveredSm == f.legSm : f.coveredSm > 20);
        }
        ASSERT_TRUE(onIt);
        calcSettings.stopMode = 0;
        routeCalc().requestPause();
        ASSERT_EQ(routeCalc().runSteps(1), CalcSliceResult::Paused);
        ASSERT_EQ(removeCalcPoints(), 1);
        routeCalc().resume();
        EXPECT_EQ(runToEnd(0), CalcSliceResult::Finished);
        expectDistances(pts, forward);
        TearDown();
    }
}
