// Driving a run: impossible ranges, slices and their results, pause, stop
// mode, cancel (also in a pause), a run ended with its trip, a slice
// re-entered from a hook, the track with its separator and growth, a step
// changed during the run, a failure ending the run, and the undo entry of a
// start.
#include "routecalc/run_preparation.h"
#include "routecalc/calc_markers.h"
#include "routecalc_support.h"

#include <stdexcept>
#include <vector>

using namespace crv;
using namespace rctest;

namespace {

class RunTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        makeTrip({{0, 0}, {0, 1}, {1, 1}, {1, 2}});
        standardSettings(4);
        calcSettings.distStep = 0.5f;
    }
};

}  // namespace

TEST_F(RunTest, ImpossibleRunsChangeNothing)
{
    struct Case {
        const char* name;
        int count;
    } cases[] = {{"no trip", -1}, {"empty", 0}, {"one waypoint", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip({{0, 0}});
        tripHeader.count = int16_t(c.count);
        calcRunning = 0;
        calcTrackCount = 0;
        EXPECT_FALSE(routeCalc().begin());
        EXPECT_EQ(calcRunning, 0);
        EXPECT_EQ(calcTrackCount, 0);
        EXPECT_EQ(routeCalc().runSteps(10), CalcSliceResult::Idle);
        EXPECT_EQ(tripUndo().undoStack().count(), 1);
    }
}

TEST_F(RunTest, SeparatorBetweenRunsAndNoneAtTheFirst)
{
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    const int32_t first = calcTrackCount;
    ASSERT_GT(first, 2);
    EXPECT_NE(calcTrack[1].lon, calcTrackSeparator);
    EXPECT_EQ(calcTrackValid, -1);
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(calcTrack[size_t(first + 1)], (GeoPoint{calcTrackSeparator, calcTrackSeparator}));
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    EXPECT_EQ(calcTrackCount, 2 * first + 1);
}

TEST_F(RunTest, PauseResumeAndCancelInAPauseEndsAtOnce)
{
    std::vector<CalcRunEnd> ends;
    routeCalc().hooks.runEnded = [&](CalcRunEnd e) { ends.push_back(e); };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(routeCalc().runSteps(5), CalcSliceResult::Stepping);
    routeCalc().requestPause();
    EXPECT_EQ(routeCalc().runSteps(5), CalcSliceResult::Paused);
    EXPECT_TRUE(routeCalc().paused());
    EXPECT_EQ(calcRunning, -1);
    const int32_t stored = calcTrackCount;
    routeCalc().requestCancel();
    EXPECT_FALSE(routeCalc().running());
    EXPECT_EQ(calcRunning, 0);
    EXPECT_EQ(ends, (std::vector<CalcRunEnd>{CalcRunEnd::Cancelled}));
    EXPECT_EQ(calcTrackCount, stored);          // what was stored stays
    EXPECT_EQ(tripWaypoints[4].cumDist, 0);     // nothing of the remaining legs written
    EXPECT_EQ(routeCalc().runSteps(5), CalcSliceResult::Cancelled);
    // A run dropped with the engine does not leave the program refusing edits.
    ASSERT_TRUE(routeCalc().begin());
    routeCalc().reset();
    EXPECT_EQ(calcRunning, 0);
    EXPECT_FALSE(routeCalc().running());
}

TEST_F(RunTest, StopModePausesAfterEveryStepAndStoresEachPoint)
{
    calcSettings.stopMode = -1;
    int paused = 0;
    routeCalc().hooks.runPaused = [&] { ++paused; };
    ASSERT_TRUE(routeCalc().begin());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(routeCalc().runSteps(100), CalcSliceResult::Paused);
        EXPECT_EQ(calcTrackCount, k);
        EXPECT_EQ(paused, k);
        routeCalc().resume();
    }
    calcSettings.stopMode = 0;
    EXPECT_EQ(runToEnd(0), CalcSliceResult::Finished);
}

TEST_F(RunTest, ASliceCalledFromAHookIsBusy)
{
    std::vector<CalcSliceResult> inner;
    routeCalc().hooks.trackPoint = [&](const CalcTrackPoint&) { inner.push_back(routeCalc().runSteps(1000)); };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    ASSERT_FALSE(inner.empty());
    for (CalcSliceResult r : inner)
        EXPECT_EQ(r, CalcSliceResult::Busy);
}

TEST_F(RunTest, CancelFromAHookEndsAfterTheStep)
{
    int points = 0;
    routeCalc().hooks.trackPoint = [&](const CalcTrackPoint&) {
        if (++points == 2)
            routeCalc().requestCancel();
    };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(routeCalc().runSteps(1 << 20), CalcSliceResult::Cancelled);
    EXPECT_EQ(points, 2);
    EXPECT_EQ(calcRunning, 0);
}

TEST_F(RunTest, AFailureEndsTheRunAsCancelDoes)
{
    QString reported;
    routeCalc().hooks.errorReport = [&](const QString& t) { reported = t; };
    routeCalc().hooks.markRow = [](int row) {
        if (row == 3)
            throw std::runtime_error("grid gone");
    };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Failed);
    EXPECT_EQ(reported, QStringLiteral("grid gone"));
    EXPECT_EQ(calcRunning, 0);
    EXPECT_FALSE(routeCalc().running());
    EXPECT_EQ(calcMarkers().continueAt, 0);
}

TEST_F(RunTest, TimeSlicesEndOnTheirBudget)
{
    // A long leg in small steps takes many slices.
    makeTrip({{0, 0}, {0, 30}});
    standardSettings(2);
    calcSettings.distStep = 0.01f;
    ASSERT_TRUE(routeCalc().begin());
    int slices = 0;
    CalcSliceResult r;
    do {
        r = routeCalc().runSlice(std::chrono::microseconds(500));
        ++slices;
    } while (r == CalcSliceResult::Stepping && slices < 1000000);
    EXPECT_EQ(r, CalcSliceResult::Finished);
    EXPECT_GT(slices, 3);
    EXPECT_NEAR(tripWaypoints[2].cumDist, 1800, 2);
}

TEST_F(RunTest, AStepChangedDuringTheRunCountsFromTheNextLeg)
{
    std::vector<std::pair<int, int32_t>> perLeg;   // leg start, points stored when it began
    routeCalc().hooks.markRow = [&](int row) { perLeg.push_back({row, calcTrackCount}); };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(routeCalc().runSteps(3), CalcSliceResult::Stepping);
    calcSettings.distStep = 30;   // the rest of this leg keeps 0.5
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    // Legs 2 and 3 (about 60 sm each) take two or three steps of 30 sm.
    ASSERT_EQ(perLeg.size(), 4u);
    EXPECT_LE(perLeg[3].second - perLeg[2].second, 3);
    // 60 sm at 0.5: the first step, a point every 15 sm and the last.
    EXPECT_EQ(perLeg[1].second - perLeg[0].second, 5);
}

TEST_F(RunTest, ContinueAfterAStopTakesTheStateOfTheWaypoint)
{
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    const std::vector<TripWaypoint> full = tripWaypoints;
    // Again from waypoint 2: the results of 3 and 4 are the same.
    tripWaypoints[3].cumDist = tripWaypoints[4].cumDist = 0;
    tripWaypoints[3].fuelStock = tripWaypoints[4].fuelStock = 0;
    calcMarkers().continueAt = 2;
    calcSettings.fromWp = 2;
    calcSettings.toWp = 4;
    calcSettings.fuelStock = tripWaypoints[2].fuelStock;
    const RunPreparation p = prepareRun();
    EXPECT_TRUE(p.continueMode);
    EXPECT_EQ(tripWaypoints[2].bunker, 0);
    routeCalc().requestContinue();
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    for (int i = 3; i <= 4; ++i) {
        // The continued run starts from the stored (cut) distance.
        EXPECT_NEAR(tripWaypoints[i].cumDist, full[i].cumDist, 0.1 + 1e-4) << i;
        EXPECT_NEAR(tripWaypoints[i].fuelStock, full[i].fuelStock, 0.011) << i;
    }
    EXPECT_EQ(calcMarkers().continueAt, 0);   // continue mode ends with the run
    EXPECT_EQ(calcSettings.fromWp, 1);        // the range of the last new run
    EXPECT_EQ(calcSettings.toWp, 4);
}

TEST_F(RunTest, ContinueWithoutEarlierTrackStartsWithoutAPreviousPoint)
{
    calcMarkers().continueAt = 2;
    routeCalc().legResults.assign(5, CalcLegResult{});
    calcSettings.fromWp = 2;
    std::vector<CalcTrackPoint> pts;
    routeCalc().hooks.trackPoint = [&](const CalcTrackPoint& t) { pts.push_back(t); };
    routeCalc().requestContinue();
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    ASSERT_FALSE(pts.empty());
    EXPECT_FALSE(pts.front().joinFrom.has_value());
    EXPECT_EQ(calcTrack[1], pts.front().point);   // no separator before it
}

TEST_F(RunTest, StartRecordsOnlyWhenTheTripChanged)
{
    EXPECT_TRUE(recordCalculationStart());
    EXPECT_TRUE(tripHeader.modified);
    for (int k = 0; k < 30; ++k)
        EXPECT_FALSE(recordCalculationStart());   // resumes in stop mode keep the history
    EXPECT_EQ(tripUndo().undoStack().count(), 1);
    tripWaypoints[2].fuelStock = 5;
    EXPECT_TRUE(recordCalculationStart());
    EXPECT_EQ(tripUndo().undoStack().count(), 2);
}

TEST_F(RunTest, ResultsFollowTheirWaypointsAndGoWithTheTrip)
{
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    const std::vector<CalcLegResult> before = routeCalc().legResults;
    ASSERT_EQ(before.size(), 5u);
    routeCalc().waypointsInserted(3, 2);
    ASSERT_EQ(routeCalc().legResults.size(), 7u);
    EXPECT_EQ(routeCalc().legResults[2], before[2]);
    EXPECT_EQ(routeCalc().legResults[3], CalcLegResult{});
    EXPECT_EQ(routeCalc().legResults[5], before[3]);
    EXPECT_EQ(routeCalc().savedToWp, 6);
    routeCalc().waypointRemoved(3);
    routeCalc().waypointRemoved(3);
    EXPECT_EQ(routeCalc().legResults, before);
    EXPECT_EQ(routeCalc().savedToWp, 4);
    calcMarkers().continueAt = 3;
    ASSERT_NE(calcTrackValid, 0);
    ASSERT_GT(calcTrackCount, 1);
    routeCalc().tripReplaced();
    EXPECT_EQ(routeCalc().legResults.size(), 1u);
    EXPECT_EQ(calcMarkers().continueAt, 0);
    // The computed route went with its trip.
    EXPECT_EQ(calcTrackValid, 0);
    EXPECT_EQ(calcTrackCount, 0);
    EXPECT_TRUE(calcTrack.empty());
}

// A run on when its trip is replaced (closed, another one opened) ends with
// it as a cancelled run: paused or between two slices, the running state is
// cleared and the window told, so that nothing stays refused for good.
TEST_F(RunTest, ARunEndsWithItsTrip)
{
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "between two slices");
        SetUp();
        std::vector<CalcRunEnd> ends;
        routeCalc().hooks.runEnded = [&ends](CalcRunEnd how) { ends.push_back(how); };
        ASSERT_TRUE(routeCalc().begin());
        EXPECT_EQ(routeCalc().runSteps(3), CalcSliceResult::Stepping);
        if (paused) {
            routeCalc().requestPause();
            EXPECT_EQ(routeCalc().runSteps(1), CalcSliceResult::Paused);
        }
        ASSERT_EQ(calcRunning, -1);
        routeCalc().tripReplaced();
        EXPECT_FALSE(routeCalc().running());
        EXPECT_EQ(calcRunning, 0);
        EXPECT_EQ(ends, std::vector<CalcRunEnd>{CalcRunEnd::Cancelled});
        EXPECT_EQ(routeCalc().runSteps(1), CalcSliceResult::Cancelled) << "no step after it";
        EXPECT_EQ(calcTrackCount, 0);
        TearDown();
    }
}

TEST_F(RunTest, ATripThatShrankUnderAPausedRunEndsIt)
{
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        SetUp();
        calcSettings.forward = forward ? -1 : 0;
        ASSERT_TRUE(routeCalc().begin());
        EXPECT_EQ(routeCalc().runSteps(3), CalcSliceResult::Stepping);
        routeCalc().requestPause();
        EXPECT_EQ(routeCalc().runSteps(1), CalcSliceResult::Paused);
        tripHeader.count = 1;
        tripWaypoints.resize(2);
        routeCalc().resume();
        EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
        EXPECT_EQ(calcRunning, 0);
        TearDown();
    }
}
