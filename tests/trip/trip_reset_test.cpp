// Resetting the calculation's results in the trip: which waypoint keeps its
// fuel stock in each direction, what else is cleared and what stays, and the
// removal of warning and dead points, which records no undo entry; and the
// reset of the fuel figures alone, which keeps the distances.
#include "core/file_command_state.h"
#include "core/settings_state.h"
#include "trip/edit_undo.h"
#include "trip/trip_reset.h"
#include "trip_undo_support.h"

using namespace crv;
using namespace triptest;

namespace {

class ResetTest : public UndoTest {
protected:
    void TearDown() override
    {
        tripResetHooks() = {};
        UndoTest::TearDown();
    }
    static void setStocks(std::initializer_list<float> stocks)
    {
        int i = 1;
        for (float s : stocks)
            if (i <= tripHeader.count)
                tripWaypoints[size_t(i++)].fuelStock = s;
    }
    static std::vector<float> stocks()
    {
        std::vector<float> v;
        for (int i = 1; i <= tripHeader.count; ++i)
            v.push_back(tripWaypoints[size_t(i)].fuelStock);
        return v;
    }
};

// The calculation's removal as it leaves the trip: the points gone, the
// numbers of the others as they were.
void removeFuelMarks()
{
    std::vector<TripWaypoint> kept(1);
    for (int i = 1; i <= tripHeader.count; ++i)
        if (tripWaypoints[size_t(i)].kind != WarningPoint && tripWaypoints[size_t(i)].kind != DeadPoint)
            kept.push_back(tripWaypoints[size_t(i)]);
    tripWaypoints = kept;
    tripHeader.count = int16_t(kept.size() - 1);
}

}  // namespace

TEST_F(ResetTest, StartWaypointKeepsItsStockInEitherDirection)
{
    struct Case {
        const char* name;
        int waypoints;
        bool forward;
        std::vector<float> after;
    } cases[] = {
        {"forward", 3, true, {100, 0, 0}},
        {"backward", 3, false, {0, 0, 60}},
        {"one waypoint forward", 1, true, {100}},
        {"one waypoint backward", 1, false, {100}},
        {"no waypoint", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTrip(c.waypoints);
        for (int i = 1; i <= c.waypoints; ++i)
            tripWaypoints[size_t(i)].kind = SeaWaypoint;
        setStocks({100, 80, 60});
        std::vector<TripWaypoint> inputs = tripWaypoints;
        calcSettings.forward = c.forward ? -1 : 0;
        tripHeader.modified = false;
        calcTrack.assign(5, GeoPoint{});
        calcTrackCount = 4;
        mapInsertMode = true;
        resetTripResults();
        EXPECT_EQ(stocks(), c.after);
        for (int i = 1; i <= c.waypoints; ++i) {
            const TripWaypoint& w = tripWaypoints[size_t(i)];
            EXPECT_EQ(w.fuelUsed, 0);
            EXPECT_EQ(w.cumDist, 0);
            EXPECT_EQ(w.portDist, 0);
            EXPECT_EQ(w.meFuel, 0);
            EXPECT_EQ(w.aeFuel, 0);
            // The calculation's inputs stay.
            TripWaypoint in = inputs[size_t(i)];
            in.fuelUsed = in.cumDist = in.portDist = in.meFuel = in.aeFuel = 0;
            in.fuelStock = w.fuelStock;
            EXPECT_EQ(w, in);
        }
        EXPECT_EQ(calcTrackCount, 0);
        EXPECT_TRUE(calcTrack.empty());
        EXPECT_FALSE(mapInsertMode);
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_TRUE(tripUndo().undoStack().isEmpty());
    }
}

TEST_F(ResetTest, ComputedRouteFlagFollowsTheSmallMap)
{
    makeTrip(2);
    for (const bool smallMap : {false, true}) {
        tripResetHooks().smallMapShown = [smallMap] { return smallMap; };
        calcTrackValid = -1;
        resetTripResults();
        EXPECT_EQ(calcTrackValid, smallMap ? 0 : -1) << smallMap;
    }
}

// The removal of warning and dead points records no undo entry. The entries
// recorded while the points stood in the trip count them in their row
// numbers, so they go with them: undo neither puts the points back beside
// new ones nor takes out a waypoint in their place. A reset that removes
// nothing keeps the history.
TEST_F(ResetTest, RemovedWarningPointsLeaveNoUndoEntry)
{
    makeTrip(5);
    for (int i = 1; i <= 5; ++i)
        tripWaypoints[size_t(i)].kind = SeaWaypoint;
    tripWaypoints[3].kind = WarningPoint;
    tripWaypoints[4].kind = DeadPoint;
    setStocks({10, 20, 30, 40, 50});
    // The run's insertion of the dead point, and an edit after it.
    recordTripEdit(UndoAction::Paste, std::vector<int>{4});
    edits::change(UndoAction::Change, {5}, [](TripWaypoint& w) { w.speed = 9; });
    tripResetHooks().removeWarningPoints = removeFuelMarks;
    calcSettings.forward = 0;
    tripHeader.modified = false;
    resetTripResults();
    ASSERT_EQ(tripHeader.count, 3);
    EXPECT_EQ(stocks(), (std::vector<float>{0, 0, 50}));   // the last after the removal
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
    EXPECT_TRUE(tripUndo().redoStack().isEmpty());
    const std::vector<TripWaypoint> reset = tripWaypoints;
    undoTrip();
    EXPECT_EQ(tripHeader.count, 3);
    EXPECT_EQ(tripWaypoints, reset);

    // Nothing removed: the history stays and undo still finds its waypoint.
    makeTrip(3);
    for (int i = 1; i <= 3; ++i)
        tripWaypoints[size_t(i)].kind = SeaWaypoint;
    edits::change(UndoAction::Change, {2}, [](TripWaypoint& w) { w.speed = 7; });
    resetTripResults();
    ASSERT_EQ(tripUndo().undoStack().count(), 1);
    undoTrip();
    EXPECT_NE(tripWaypoints[2].speed, 7);

    // A removal that does something else leaves no history that could
    // misplace waypoints.
    makeTrip(4);
    tripWaypoints[2].kind = WarningPoint;
    edits::change(UndoAction::Change, {4}, [](TripWaypoint& w) { w.speed = 1; });
    tripResetHooks().removeWarningPoints = [] {
        tripWaypoints.erase(tripWaypoints.begin() + 1, tripWaypoints.begin() + 3);
        tripHeader.count = 2;
    };
    resetTripResults();
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
}

// A run's start recorded the trip before the run; the reset takes the run's
// results out, so that entry would put back what the trip now holds: it
// goes. An entry holding other results (the state at a pause) stays.
TEST_F(ResetTest, AStartTheResetMadeEqualToTheTripLeavesNoStep)
{
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "recorded at a pause" : "recorded before the run");
        makeTrip(4);
        tripUndo().clear();
        for (int i = 1; i <= 4; ++i) {
            tripWaypoints[size_t(i)].kind = SeaWaypoint;
            tripWaypoints[size_t(i)].hidden = false;
        }
        calcSettings.forward = -1;
        resetTripResults();   // a trip as a run starts it
        if (paused)
            tripWaypoints[3].cumDist = 12;
        recordTripEdit(UndoAction::Calculation, {});
        for (int i = 2; i <= 4; ++i)
            tripWaypoints[size_t(i)].cumDist = float(10 * i);   // the run's results
        resetTripResults();
        EXPECT_EQ(tripUndo().undoStack().isEmpty(), !paused);
    }
}

// What a change of the fuel rates makes stale goes (the consumption, the
// stock but the start waypoint's, the warning and dead points); what
// depends on no fuel rate stays: the distances, the computed track, map
// insert mode and the calculation's inputs.
TEST_F(ResetTest, AFuelResetKeepsTheDistancesAndTheTrack)
{
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        makeTrip(5);
        for (int i = 1; i <= 5; ++i) {
            TripWaypoint& w = tripWaypoints[size_t(i)];
            w.kind = i == 1 || i == 5 ? DestinationPoint : SeaWaypoint;
            w.cumDist = float(10 * i);
            w.portDist = i == 1 ? 40.0f : 0.0f;
            w.fuelUsed = float(i);
            w.meFuel = 0.5f;
            w.aeFuel = 0.25f;
            w.speed = 12;
        }
        tripWaypoints[3].kind = WarningPoint;
        setStocks({100, 80, 60, 40, 20});
        tripResetHooks().removeWarningPoints = removeFuelMarks;
        calcSettings.forward = forward ? -1 : 0;
        calcTrack.assign(5, GeoPoint{});
        calcTrackCount = 4;
        calcTrackValid = -1;
        mapInsertMode = true;
        std::vector<TripWaypoint> expected = tripWaypoints;
        expected.erase(expected.begin() + 3);
        resetTripFuelResults();
        ASSERT_EQ(tripHeader.count, 4);
        EXPECT_EQ(stocks(), forward ? (std::vector<float>{100, 0, 0, 0}) : (std::vector<float>{0, 0, 0, 20}));
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            TripWaypoint in = expected[size_t(i)];
            in.fuelUsed = in.meFuel = in.aeFuel = 0;
            in.fuelStock = tripWaypoints[size_t(i)].fuelStock;
            EXPECT_EQ(tripWaypoints[size_t(i)], in);
        }
        EXPECT_EQ(calcTrackCount, 4);
        EXPECT_EQ(calcTrack.size(), 5u);
        EXPECT_EQ(calcTrackValid, -1);
        EXPECT_TRUE(mapInsertMode);
        mapInsertMode = false;
        tripResetHooks() = {};
    }
}

// New values for the whole trip (the fuel transfer's rates) are one undo
// step over the history: where they make the fuel results stale the reset
// takes the warning point out, which empties the history as the
// calculation's removal does, yet the steps beneath stay, since undoing the
// new one brings the row back first. Undo gives the trip as it was, then
// the edit before; redo the new values again.
TEST_F(ResetTest, NewValuesForTheWholeTripAreOneUndoStepOverTheHistory)
{
    for (const FuelResultsAfter results : {FuelResultsAfter::Stale, FuelResultsAfter::StillRight}) {
        const bool stale = results == FuelResultsAfter::Stale;
        SCOPED_TRACE(stale ? "stale fuel results" : "fuel results still right");
        makeTrip(5);
        tripUndo().clear();
        for (int i = 1; i <= 5; ++i)
            tripWaypoints[size_t(i)].kind = SeaWaypoint;
        tripWaypoints[3].kind = WarningPoint;
        setStocks({100, 80, 60, 40, 20});
        edits::change(UndoAction::Change, {5}, [](TripWaypoint& w) { w.speed = 9; });
        tripResetHooks().removeWarningPoints = [] {
            resetTripUndo();   // as the calculation's own removal does
            removeFuelMarks();
            edits::renumber();
        };
        tripHeader.modified = false;
        const std::vector<TripWaypoint> before = tripWaypoints;
        const int steps = tripUndo().undoStack().count();

        std::vector<TripWaypoint> changed = tripWaypoints;
        for (int i = 1; i <= 5; ++i)
            changed[size_t(i)].meRate = 0.04f;
        replaceTripAsOneUndoStep(UndoAction::Calculation, changed, results);
        EXPECT_TRUE(tripHeader.modified);
        ASSERT_EQ(tripHeader.count, stale ? 4 : 5);
        EXPECT_EQ(tripWaypoints[1].meRate, 0.04f);
        EXPECT_EQ(tripWaypoints[2].fuelStock, stale ? 0.0f : 80.0f);
        ASSERT_EQ(tripUndo().undoStack().count(), steps + 1) << "the history beneath stays";
        EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Calculation));
        const std::vector<TripWaypoint> after = tripWaypoints;

        undoTrip();
        ASSERT_EQ(tripHeader.count, 5);
        EXPECT_EQ(tripWaypoints, before);
        undoTrip();
        EXPECT_NE(tripWaypoints[5].speed, 9) << "the edit before is undone next";
        redoTrip();
        redoTrip();
        ASSERT_EQ(tripHeader.count, stale ? 4 : 5);
        EXPECT_EQ(tripWaypoints, after);
        tripResetHooks() = {};
    }
}
