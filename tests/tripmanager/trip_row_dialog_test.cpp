// The road from a trip manager row to the waypoint dialog and back: what OK
// and Cancel write, the units the dialog sees, the undo entry.
#include "core/settings_state.h"
#include "trip_edit_fixture.h"
#include "tripmanager/trip_row_dialog.h"

using namespace crv;

namespace {

class RowDialogTest : public crvtest::TripEditTest {
protected:
    void TearDown() override
    {
        plugWaypointDialog({});
        TripEditTest::TearDown();
    }
    TripWaypoint seen;          // what the dialog was shown
    UnitSettings unitsSeen;     // the unit texts while it was open
    int shown = 0;

    // A dialog that records what it saw, then answers with `change` applied
    // (OK) or cancels (setting actionCancelled as the dialog does).
    void plug(std::function<void(TripWaypoint&)> change, bool ok)
    {
        plugWaypointDialog([this, change, ok](TripWaypoint& r) {
            ++shown;
            seen = r;
            unitsSeen = unitSettings;
            if (!ok) {
                actionCancelled = true;
                return false;
            }
            change(r);
            return true;
        });
    }
};

}  // namespace

TEST_F(RowDialogTest, OkWritesTheRecordAfterRecordingUndo)
{
    makeMainTrip(3);
    plug([](TripWaypoint& r) { r.name = QStringLiteral("Neu"); r.speed = 14; }, true);
    const RowDialogEnd end = editRowInDialog(mainTripTarget(), 2);
    EXPECT_TRUE(end.written);
    EXPECT_FALSE(end.positionChanged);
    EXPECT_EQ(seen.number, 2);
    EXPECT_EQ(seen.name, QStringLiteral("2"));
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("Neu"));
    EXPECT_FLOAT_EQ(tripWaypoints[2].speed, 14);
    EXPECT_EQ(tripWaypoints[2].number, 2);
    EXPECT_TRUE(tripHeader.modified);
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].action, TripUndoAction::Change);
    EXPECT_EQ(undo[0].waypoints, QStringLiteral("2;"));
    EXPECT_EQ(undo[0].namesAtCall, QStringList({"1", "2", "3"}));
}

TEST_F(RowDialogTest, CancelAndUnchangedOkWriteNothing)
{
    struct Case { bool ok; bool cancelledAfter; };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.ok);
        makeMainTrip(3);
        undo.clear();
        actionCancelled = c.cancelledAfter;   // OK leaves the flag alone
        plug([](TripWaypoint&) {}, c.ok);
        const TripWaypoint before = tripWaypoints[2];
        EXPECT_FALSE(editRowInDialog(mainTripTarget(), 2).written);
        EXPECT_EQ(tripWaypoints[2], before);
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_TRUE(undo.empty());
        EXPECT_EQ(actionCancelled, c.cancelledAfter);   // Cancel clears what the dialog set
    }
}

TEST_F(RowDialogTest, MovedPositionIsReported)
{
    makeMainTrip(3);
    plug([](TripWaypoint& r) { r.lat = 12; }, true);
    EXPECT_TRUE(editRowInDialog(mainTripTarget(), 1).positionChanged);
}

TEST_F(RowDialogTest, InsertFromTripShowsItsOwnUnitsAndRecordsNoUndo)
{
    makeMainTrip(1);
    makeInsertTrip(2);
    unitSettings.fuelUnit = QStringLiteral("t");
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.speedUnit = QStringLiteral("kn");
    insertTripHeader.fuelUnit = QStringLiteral("m3");
    insertTripHeader.distUnit = QStringLiteral("km");
    insertTripHeader.speedUnit = QStringLiteral("km/h");
    plug([](TripWaypoint& r) { r.name = QStringLiteral("x"); }, true);
    EXPECT_TRUE(editRowInDialog(insertTripTarget(), 2).written);
    EXPECT_EQ(unitsSeen.fuelUnit, QStringLiteral("m3"));
    EXPECT_EQ(unitsSeen.distUnit, QStringLiteral("km"));
    EXPECT_EQ(unitsSeen.speedUnit, QStringLiteral("km/h"));
    EXPECT_EQ(unitSettings.fuelUnit, QStringLiteral("t"));   // put back
    EXPECT_EQ(unitSettings.speedUnit, QStringLiteral("kn"));
    EXPECT_TRUE(insertTripHeader.modified);
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(undo.empty());
}

TEST_F(RowDialogTest, NoDialogOrNoWaypointOpensNothing)
{
    makeMainTrip(2);
    EXPECT_FALSE(editRowInDialog(mainTripTarget(), 1).written);   // nothing plugged in
    plug([](TripWaypoint& r) { r.name = QStringLiteral("x"); }, true);
    for (int row : {0, 3, -5})
        EXPECT_FALSE(editRowInDialog(mainTripTarget(), row).written);
    EXPECT_EQ(shown, 0);
}

// Under a route calculation the main trip's rows open no dialog (their
// positions and kinds are the run's legs); the insert-from trip's still do.
TEST_F(RowDialogTest, UnderARunTheMainTripsRowsOpenNoDialog)
{
    makeMainTrip(3);
    makeInsertTrip(2);
    plug([](TripWaypoint& r) { r.lat = 45; }, true);
    calcRunning = -1;
    const TripWaypoint before = tripWaypoints[2];
    EXPECT_TRUE(rowHeldByRun(mainTripTarget()));
    EXPECT_FALSE(editRowInDialog(mainTripTarget(), 2).written);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(tripWaypoints[2], before);
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(undo.empty());
    EXPECT_FALSE(rowHeldByRun(insertTripTarget()));
    EXPECT_TRUE(editRowInDialog(insertTripTarget(), 1).written);
    EXPECT_EQ(shown, 1);
    calcRunning = 0;
    EXPECT_TRUE(editRowInDialog(mainTripTarget(), 2).written) << "with the run over";
    EXPECT_FLOAT_EQ(tripWaypoints[2].lat, 45);
}
