// Warning and dead points: where the run finds them against the oracle,
// what it inserts and how the rest of the run follows the inserted points,
// forward and backward; the limit state at bunker and port waypoints; the
// waypoint limit; and the point records.
#include "core/waypoint_limit.h"
#include "routecalc_support.h"
#include "testsupport.h"

using namespace crv;
using namespace rctest;

namespace {

class FuelLimitTest : public CalcTest {
protected:
    // A long straight trip north along a meridian, waypoints every 600 sm.
    static void meridianTrip(int n)
    {
        std::vector<GeoPoint> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back({20, float(-60 + i * 600.0 / 60.0425)});
        makeTrip(pts);
    }
    static void limitSettings(int n, bool forward, bool stop)
    {
        standardSettings(n, forward);
        calcSettings.distStep = 1;
        calcSettings.fuelStock = 1000;
        calcSettings.stockLimit = 300;
        calcSettings.specCons = 0.5f;
        calcSettings.limitMonitoring = -1;
        calcSettings.stopAtLimit = stop ? -1 : 0;
    }
    // The distance along the run from its start to the inserted point `k`.
    static double alongRun(int k, bool forward)
    {
        const int n = tripHeader.count;
        double sum = 0;
        if (forward) {
            for (int i = 1; i < k; ++i)
                sum += oracleSm({tripWaypoints[i].lon, tripWaypoints[i].lat},
                                {tripWaypoints[i + 1].lon, tripWaypoints[i + 1].lat});
        } else {
            for (int i = n; i > k; --i)
                sum += oracleSm({tripWaypoints[i].lon, tripWaypoints[i].lat},
                                {tripWaypoints[i - 1].lon, tripWaypoints[i - 1].lat});
        }
        return sum;
    }
};

}  // namespace

TEST_F(FuelLimitTest, PointsInsertedWithinOneStepOfTheOracleAndTheRunGoesOn)
{
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        SetUp();
        meridianTrip(6);   // 3000 sm
        limitSettings(6, forward, true);
        std::vector<CalcFuelLimitEvent> events;
        int pauses = 0;
        routeCalc().hooks.fuelLimit = [&](const CalcFuelLimitEvent& e) { events.push_back(e); };
        routeCalc().hooks.runPaused = [&] { ++pauses; };
        ASSERT_TRUE(routeCalc().begin());
        EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(pauses, 2);
        EXPECT_EQ(tripHeader.count, 8);
        // The range grew by the two points, whatever the direction.
        EXPECT_EQ(calcSettings.fromWp, 1);
        EXPECT_EQ(calcSettings.toWp, 8);
        int warn = 0, dead = 0;
        for (int i = 1; i <= tripHeader.count; ++i) {
            EXPECT_EQ(tripWaypoints[i].number, i);
            if (tripWaypoints[i].kind == WarningPoint)
                warn = i;
            if (tripWaypoints[i].kind == DeadPoint)
                dead = i;
        }
        ASSERT_GT(warn, 0);
        ASSERT_GT(dead, 0);
        // (stock - limit) / rate = 1400 sm, stock / rate = 2000 sm.
        const double atWarn = alongRun(warn, forward), atDead = alongRun(dead, forward);
        EXPECT_GE(atWarn, 1400 - 1e-6);
        EXPECT_LE(atWarn, 1401 + 1e-6);
        EXPECT_GE(atDead, 2000 - 1e-6);
        EXPECT_LE(atDead, 2001 + 1e-6);
        const TripWaypoint& w = tripWaypoints[warn];
        EXPECT_EQ(w.name, QStringLiteral("ACHTUNG: 300t Brennstoffbestand"));
        EXPECT_EQ(tripWaypoints[dead].name, QStringLiteral("ACHTUNG: 0t Brennstoffbestand"));
        EXPECT_NEAR(w.fuelStock, 300, 0.51);
        EXPECT_LT(w.fuelStock, 300);
        EXPECT_NEAR(w.fuelUsed, 700, 0.51);
        EXPECT_NEAR(w.cumDist, 1400, 1.01);
        EXPECT_EQ(w.timeShift, QStringLiteral("      "));
        EXPECT_LT(tripWaypoints[dead].fuelStock, 0);
        // The run went on to the end: the last waypoint of the run got its
        // figures from the whole distance (the inserted points add none).
        const int last = forward ? tripHeader.count : 1;
        EXPECT_NEAR(tripWaypoints[last].fuelStock, 1000 - 0.5 * 3000, 0.6);
        EXPECT_NEAR(tripWaypoints[last].cumDist, 3000, 0.2);
        // Each inserted point has its undo entry.
        EXPECT_EQ(tripUndo().undoStack().count(), 2);
        TearDown();
    }
}

TEST_F(FuelLimitTest, WithoutStopNothingIsInsertedAndTheStockLabelTurns)
{
    meridianTrip(6);
    limitSettings(6, true, false);
    std::vector<CalcFuelLimitEvent> events;
    std::vector<StockState> states;
    routeCalc().hooks.fuelLimit = [&](const CalcFuelLimitEvent& e) {
        events.push_back(e);
        states.push_back(routeCalc().figures().stockState);
    };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(0), CalcSliceResult::Finished);
    EXPECT_EQ(tripHeader.count, 6);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, WarningPoint);
    EXPECT_FALSE(events[0].inserted);
    EXPECT_EQ(events[0].stockLimit, 300);
    EXPECT_EQ(events[1].kind, DeadPoint);
    EXPECT_EQ(states, (std::vector<StockState>{StockState::Warning, StockState::Dead}));
}

TEST_F(FuelLimitTest, MonitoringAndLimitCases)
{
    struct Case {
        const char* name;
        bool monitoring;
        float limit;
        int wantEvents;
    } cases[] = {
        {"monitoring off", false, 300, 0},
        {"limit 0: the empty tank still gives its dead point", true, 0, 1},
        {"limit 300", true, 300, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        meridianTrip(6);
        limitSettings(6, true, true);
        calcSettings.limitMonitoring = c.monitoring ? -1 : 0;
        calcSettings.stockLimit = c.limit;
        int events = 0;
        routeCalc().hooks.fuelLimit = [&](const CalcFuelLimitEvent&) { ++events; };
        ASSERT_TRUE(routeCalc().begin());
        EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
        EXPECT_EQ(events, c.wantEvents);
        EXPECT_EQ(tripHeader.count, 6 + c.wantEvents);
        TearDown();
    }
}

TEST_F(FuelLimitTest, BunkerAboveTheLimitGivesANewWarning)
{
    meridianTrip(6);
    limitSettings(6, true, false);
    calcSettings.fuelStock = 800;   // the warning comes at 1000 sm
    tripWaypoints[3].bunker = 500;  // bunkered at 1200 sm: stock 900
    int warnings = 0;
    routeCalc().hooks.fuelLimit = [&](const CalcFuelLimitEvent& e) { warnings += e.kind == WarningPoint; };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(0), CalcSliceResult::Finished);
    EXPECT_EQ(warnings, 2);
    EXPECT_NEAR(tripWaypoints[6].fuelStock, 800 + 500 - 1500, 0.6);
}

TEST_F(FuelLimitTest, RefusedInsertionShiftsNothing)
{
    meridianTrip(6);
    limitSettings(6, true, true);
    routeCalc().hooks.insertWarningPoint = [](const TripWaypoint&) { return false; };
    std::vector<bool> inserted;
    routeCalc().hooks.fuelLimit = [&](const CalcFuelLimitEvent& e) { inserted.push_back(e.inserted); };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    EXPECT_EQ(inserted, (std::vector<bool>{false, false}));
    EXPECT_EQ(tripHeader.count, 6);
    EXPECT_EQ(calcSettings.toWp, 6);
    // Every waypoint got its own figures, none one place off.
    for (int i = 2; i <= 6; ++i)
        EXPECT_NEAR(tripWaypoints[i].cumDist, 600.0 * (i - 1), 0.2) << i;
}

TEST_F(FuelLimitTest, TripAtTheWaypointLimitRefusesThePoint)
{
    // 20000 waypoints, the run over the first few legs only.
    std::vector<GeoPoint> pts;
    for (int i = 0; i < maxTripWaypoints; ++i)
        pts.push_back({20, float(-60 + (i % 50) * 600.0 / 60.0425)});
    makeTrip(pts);
    limitSettings(maxTripWaypoints, true, true);
    calcSettings.toWp = 6;
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    EXPECT_EQ(tripHeader.count, maxTripWaypoints);
    EXPECT_EQ(calcSettings.toWp, 6);
    ASSERT_EQ(crvtest::script().calls().size(), 2u);   // the limit message, twice
    EXPECT_EQ(crvtest::script().calls()[0].title, resText(1500));
    EXPECT_NEAR(tripWaypoints[6].cumDist, 3000, 0.2);
}
