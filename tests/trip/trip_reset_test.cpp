// Resetting the calculation's results in the trip: which waypoint keeps its
// fuel stock in each direction, what else is cleared and what stays, and the
// removal of warning and dead points kept in step with the undo history.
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

TEST_F(ResetTest, RemovedWarningPointsCanBeUndoneInTheirPlaces)
{
    makeTrip(5);
    for (int i = 1; i <= 5; ++i)
        tripWaypoints[size_t(i)].kind = SeaWaypoint;
    tripWaypoints[3].kind = WarningPoint;
    tripWaypoints[4].kind = DeadPoint;
    setStocks({10, 20, 30, 40, 50});
    edits::change(UndoAction::Change, {5}, [](TripWaypoint& w) { w.speed = 9; });
    tripResetHooks().removeWarningPoints = removeFuelMarks;
    calcSettings.forward = 0;
    resetTripResults();
    ASSERT_EQ(tripHeader.count, 3);
    EXPECT_EQ(stocks(), (std::vector<float>{0, 0, 50}));   // the last after the removal
    EXPECT_EQ(tripUndo().undoStack().count(), 2);
    // Undo puts the points back where they were; the older change still
    // finds its waypoint.
    undoTrip();
    ASSERT_EQ(tripHeader.count, 5);
    EXPECT_EQ(tripWaypoints[3].kind, WarningPoint);
    EXPECT_EQ(tripWaypoints[4].kind, DeadPoint);
    undoTrip();
    EXPECT_NE(tripWaypoints[5].speed, 9);
    EXPECT_EQ(tripWaypoints[5].fuelStock, 50);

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
