// The commands that fill waypoint values without a run: leg distances
// against the oracle with their rounding and port distances, and the
// specific consumption from the ship model in the trip's own units.
#include "core/ship_helpers.h"
#include "routecalc/calc_commands.h"
#include "routecalc_support.h"
#include "ship_fixture.h"
#include "testsupport.h"

using namespace crv;
using crvtest::testShip;
using namespace rctest;

namespace {

class CommandTest : public CalcTest {
protected:
    void TearDown() override
    {
        specificConsumptionHooks() = {};
        CalcTest::TearDown();
    }
};

}  // namespace

TEST_F(CommandTest, LegDistancesAgainstTheOracle)
{
    for (const char* unit : {"sm", "km"}) {
        SCOPED_TRACE(unit);
        const std::vector<GeoPoint> pts = workedTrip();
        makeTrip(pts);
        unitSettings.distUnit = QString::fromLatin1(unit);
        const double f = QString::fromLatin1(unit) == QStringLiteral("km") ? 1.852 : 1.0;
        // 1 sea, 2 sea, 3 port, 4 sea, 5 port, 6 sea.
        tripWaypoints[3].kind = DestinationPoint;
        tripWaypoints[5].kind = DestinationPoint;
        for (int i = 1; i <= 6; ++i)
            tripWaypoints[i].portDist = 99;
        tripHeader.modified = false;
        calcLegDistances();
        double cum = 0;
        std::vector<double> legs(1);
        for (int i = 1; i < 6; ++i) {
            legs.push_back(std::round(oracleSm(pts[size_t(i - 1)], pts[size_t(i)]) * f * 10) / 10);
            cum += oracleSm(pts[size_t(i - 1)], pts[size_t(i)]) * f;
            // Rounded after each leg: at most 0.05 per leg off the exact sum.
            EXPECT_NEAR(tripWaypoints[i + 1].cumDist, cum, 0.05 * i + 1e-3) << i + 1;
            EXPECT_NEAR(tripWaypoints[i + 1].cumDist * 10, std::round(tripWaypoints[i + 1].cumDist * 10), 1e-3);
        }
        EXPECT_EQ(tripWaypoints[1].cumDist, 0);
        EXPECT_NEAR(tripWaypoints[1].portDist, legs[1] + legs[2], 1e-3);
        EXPECT_NEAR(tripWaypoints[3].portDist, legs[3] + legs[4], 1e-3);
        EXPECT_NEAR(tripWaypoints[5].portDist, legs[5], 1e-3);
        for (int i : {2, 4, 6})
            EXPECT_EQ(tripWaypoints[i].portDist, 0) << i;
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_EQ(tripUndo().undoStack().count(), 1);
    }
    // Fewer than two waypoints: nothing changes.
    makeTrip({{1, 1}});
    tripWaypoints[1].cumDist = 7;
    calcLegDistances();
    EXPECT_EQ(tripWaypoints[1].cumDist, 7);
}

TEST_F(CommandTest, SpecificConsumptionInTheTripsUnits)
{
    struct Case {
        const char* dist;
        const char* speed;
        const char* fuel;
        float speedValue;       // of waypoints 1 and 2, in the speed unit
        double rate;            // fuel unit per distance unit at 10 kn
    } cases[] = {
        {"sm", "kn", "t", 10, 0.04},
        {"km", "km/h", "kg", 18.52f, 0.04 * 1000 / 1.852},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        tripUndo().clear();
        currentShip = testShip();
        makeTrip({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
        unitSettings.distUnit = QString::fromLatin1(c.dist);
        unitSettings.speedUnit = QString::fromLatin1(c.speed);
        unitSettings.fuelUnit = QString::fromLatin1(c.fuel);
        unitSettings.density = 0.9f;
        const UnitSettings units = unitSettings;
        tripWaypoints[1].speed = c.speedValue;
        tripWaypoints[2].speed = c.speedValue;
        tripWaypoints[2].rateDist = 10;      // the rate is meRate / rateDist
        tripWaypoints[3].speed = 0;
        tripWaypoints[4].speed = c.speedValue;
        tripWaypoints[2].cumDist = 100.0f;   // distances are not touched
        calcSettings.fuelStock = 3000;
        int asked = 0;
        specificConsumptionHooks().chooseShipType = [&] { return ++asked > 0; };
        EXPECT_TRUE(calcSpecificConsumption(true));
        EXPECT_EQ(asked, 1);
        EXPECT_NEAR(tripWaypoints[1].meRate, c.rate, c.rate * 1e-5);
        EXPECT_NEAR(tripWaypoints[2].meRate / tripWaypoints[2].rateDist, c.rate, c.rate * 1e-5);
        EXPECT_EQ(tripWaypoints[2].rateDist, 10);
        EXPECT_EQ(tripWaypoints[3].meRate, 0);   // no speed
        EXPECT_EQ(tripWaypoints[4].meRate, 0);   // the last waypoint
        EXPECT_EQ(tripWaypoints[2].cumDist, 100.0f);
        EXPECT_EQ(tripWaypoints[2].speed, c.speedValue);
        EXPECT_EQ(calcSettings.fuelStock, 3000);
        EXPECT_TRUE(unitSettings == units);
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Calculation));
    }
}

TEST_F(CommandTest, SpecificConsumptionStops)
{
    currentShip = testShip();
    makeTrip({{0, 0}, {0, 1}});
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.fuelUnit = QStringLiteral("t");
    // The ship dialog cancelled.
    specificConsumptionHooks().chooseShipType = [] { return false; };
    tripWaypoints[1].speed = 10;
    EXPECT_FALSE(calcSpecificConsumption(true));
    EXPECT_EQ(tripWaypoints[1].meRate, 0);
    // Skipped once: no dialog; no start speed: the message and nothing changed.
    tripWaypoints[1].speed = 0;
    EXPECT_FALSE(calcSpecificConsumption(false));
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(crvtest::script().calls()[0].title, resText(1449));
    EXPECT_EQ(tripUndo().undoStack().count(), 1);
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
}
