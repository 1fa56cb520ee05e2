// The fuel rows' edge cases beside the worked voyages: run times in whole
// minutes, the reading of reefer cells, the stops before a calculation, the
// walk of the transfer through the trip, and a seeded loop of random rows
// and options that never stores a figure that is not a finite number.
#include "core/settings_state.h"
#include "core/vb_dates.h"
#include "fuel/fuel_computation.h"
#include "fuel/fuel_transfer.h"
#include "testsupport.h"
#include "timetable/leg_calculation.h"
#include "trip/trip_undo.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace crv;

namespace {

constexpr double fuelNaN = std::numeric_limits<double>::quiet_NaN();

QString fuelStamp(double date) { return formatDate(date, QStringLiteral("yyyy-mm-dd hh:nn")); }

// Ports 1..n, each leg a day of sailing, a day in port.
std::vector<ScheduleLeg> fuelLegs(int n, float dist = 240, float speed = 10)
{
    std::vector<ScheduleLeg> legs(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        ScheduleLeg& l = legs[size_t(i)];
        l.portName = QStringLiteral("Port %1").arg(i);
        l.legDist = i > 1 ? dist : 0;
        if (i < n) {
            l.depYear = 2024, l.depMonth = 5, l.depDay = int16_t(2 * i), l.depHour = 8;
            l.arrYear = 2024, l.arrMonth = 5, l.arrDay = int16_t(2 * i + 1), l.arrHour = 8;
            l.sailHours = 24;
            l.meanSpeed = speed;
        }
    }
    return legs;
}

FuelCalculationInput fuelInput(int n)
{
    FuelCalculationInput in;
    in.legs = fuelLegs(n);
    in.count = n;
    in.ship.maxPower = 20000;
    in.ship.maxSpeed = 20;
    in.ship.sfc = 200;
    in.ship.cylOilFeed = 1;
    in.generator.seaPower = 300;
    in.generator.power = 500;
    in.generator.efficiency = 0.9f;
    in.generator.specificConsumption = 200e-6f;
    in.generator.reeferPower = 2;
    in.boiler.fuelRate = 0.5f;
    return in;
}

bool rowIsFinite(const FuelRow& r)
{
    for (double v : {double(r.sailHours), double(r.meTonsPerDay), double(r.mePower), double(r.cylinderOil),
                     double(r.legHours), double(r.aeSeaRate), double(r.aePortRate), double(r.coolingPower),
                     double(r.boilerFuel), double(r.portHours), double(r.distance), double(r.speed), r.departure,
                     r.arrival, r.portFrom, r.portTo})
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace

// The main engine's power of a leg is the ship's own law, the one its type
// dialog draws and reads out: (maxPower - minPower) / maxSpeed³ x v³ +
// minPower. A ship of 21600 kW at 20 kn that needs 1600 kW at the least,
// 200 g/kWh and a cylinder-oil feed of 1 g/kWh, 24 h at sea; figures by
// hand. The table used to leave the minimum power out (2500 kW at 10 kn).
TEST(FuelComputation, TheMainEngineFollowsTheShipsOwnPowerLaw)
{
    const struct Case {
        float speed;
        double kW, tonsPerDay, cylinderOil;
    } cases[] = {
        {10, 20000.0 / 8 + 1600, 4100 * 200e-6 * 24, 4100 * 24 * 1e-6},          // 4100 kW, 19.68 t/day
        {20, 21600, 21600 * 200e-6 * 24, 21600 * 24 * 1e-6},                       // 103.68 t/day
        {5, 20000.0 / 64 + 1600, 1912.5 * 200e-6 * 24, 1912.5 * 24 * 1e-6},       // 1912.5 kW
        {0, 0, 0, 0},                                                              // no leg sailed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " kn");
        FuelCalculationInput in = fuelInput(2);
        in.legs = fuelLegs(2, 240, c.speed);
        in.ship.maxPower = 21600;
        in.ship.minPower = 1600;
        const std::vector<FuelRow> rows = computeFuelRows(in);
        EXPECT_NEAR(rows[1].mePower, c.kW, 1e-3);
        EXPECT_NEAR(rows[1].meTonsPerDay, c.tonsPerDay, 1e-5);
        EXPECT_NEAR(rows[1].cylinderOil, c.cylinderOil, 1e-6);
    }
}

TEST(FuelComputation, RunTimesMoveByWholeHoursThenRoundedMinutes)
{
    const double arrival = dateSerial(2024, 3, 2) + timeSerial(8, 0, 0);
    struct Case {
        double hours;
        const char* expected;
    } cases[] = {
        {-1.5, "2024-03-02 06:30"},
        {2.25, "2024-03-02 10:15"},
        {-0.999, "2024-03-02 07:00"},      // 59.94 minutes round to the hour
        {1.0 / 120, "2024-03-02 08:00"},   // half a minute: to the even 0
        {0.025, "2024-03-02 08:02"},       // 1.5 minutes: to the even 2
        {-17.75, "2024-03-01 14:15"},      // back across midnight
        {fuelNaN, "2024-03-02 08:00"},
        {1e30, "2024-03-02 08:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fuelStamp(moveByRunHours(arrival, c.hours)), QString::fromLatin1(c.expected)) << c.hours;
    EXPECT_EQ(minutesBetween(arrival, moveByRunHours(arrival, 2.25)), 135);
    EXPECT_EQ(minutesBetween(moveByRunHours(0.0, -1.5), moveByRunHours(0.0, 2.25)), 225);   // across the zero date
}

TEST(FuelComputation, ReeferCellsReadAsWholeNumbersHalvesToEven)
{
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"2,5", 2}, {"1.5", 2}, {"0.5", 0}, {"  7 ", 7}, {"", 0},
        {",", 0}, {"abc", 0}, {"-3", 0}, {"99999999999", 0}, {"1000000000", 1000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reeferCellValue(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(FuelComputation, TheRowsOfATimetable)
{
    // One port: one row with its name and no leg.
    std::vector<FuelRow> one = buildFuelRows(fuelLegs(1), 1);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[1].portName, QStringLiteral("Port 1"));
    EXPECT_EQ(one[1].departure, 0.0);
    // Fewer leg records than ports: the missing ones count as empty.
    std::vector<FuelRow> short3 = buildFuelRows(fuelLegs(2), 3);
    ASSERT_EQ(short3.size(), 4u);
    EXPECT_EQ(short3[2].distance, 0.0f);
    EXPECT_EQ(short3[3].portName, QString());
    EXPECT_EQ(buildFuelRows({}, -1).size(), 2u);

    FuelCalculationInput in = fuelInput(3);
    in.legs[1].depWait = 0.5f;
    in.legs[1].arrWait = 1;
    const std::vector<FuelRow> rows = computeFuelRows(in);
    EXPECT_EQ(rows[1].portHours, 0.0f);                        // no arrival before the first port
    EXPECT_EQ(fuelStamp(rows[1].portFrom), QStringLiteral("1899-12-30 00:00"));
    EXPECT_FLOAT_EQ(rows[1].legHours, 25.5f);
    EXPECT_FLOAT_EQ(rows[2].portHours, 24.0f);
    EXPECT_FLOAT_EQ(rows[2].boilerFuel, 12.0f);
    EXPECT_EQ(rows[3].portName, QStringLiteral("Port 3"));
    EXPECT_EQ(rows[3].aeSeaRate, 0.0f);
}

TEST(FuelComputation, ZeroDivisorsStopTheCalculationAndNeverStoreNonFiniteFigures)
{
    ShipRecord ship;
    ship.maxSpeed = 20;
    FuelOptions generator;
    generator.efficiency = 0.9f;
    EXPECT_EQ(fuelCalculationStop(ship, generator), FuelCalculationStop::None);
    ship.maxSpeed = 0;
    EXPECT_EQ(fuelCalculationStop(ship, generator), FuelCalculationStop::ShipMaxSpeed);
    ship.maxSpeed = float(fuelNaN);
    EXPECT_EQ(fuelCalculationStop(ship, generator), FuelCalculationStop::ShipMaxSpeed);
    ship.maxSpeed = 20;
    generator.efficiency = 0;
    EXPECT_EQ(fuelCalculationStop(ship, generator), FuelCalculationStop::GeneratorEfficiency);

    // Computed all the same: zeros, never NaN or infinity.
    FuelCalculationInput in = fuelInput(4);
    in.ship.maxSpeed = 0;
    in.generator.efficiency = 0;
    in.generator.seaPower = float(fuelNaN);
    in.legs[2].meanSpeed = std::numeric_limits<float>::infinity();
    const std::vector<FuelRow> rows = computeFuelRows(in);
    for (const FuelRow& r : rows)
        EXPECT_TRUE(rowIsFinite(r));
    EXPECT_EQ(rows[1].mePower, 0.0f);
    EXPECT_EQ(rows[1].aeSeaRate, 0.0f);
}

TEST(FuelComputation, ShortLegsGiveNoNegativeGeneratorFuelAndLegFuelCountsItsOwnWaits)
{
    FuelCalculationInput in = fuelInput(4);
    in.generator.preRunHours = 1;
    in.generator.postRunHours = 1.5f;
    in.legs[2].sailHours = 1;   // 1 h at sea, 2.5 h of generator runs
    in.legs[1].arrWait = 6;     // a long wait before port 2 lowers nothing of leg 2
    in.legs[2].depWait = 0.5f;
    in.legs[2].arrWait = 0.25f;
    const std::vector<FuelRow> rows = computeFuelRows(in);
    EXPECT_EQ(generatorSeaHours(rows[2], in.generator), 0.0);
    const FuelPortFigures f = fuelPortFigures(rows, 4, in.legs, in.generator, in.boiler, 2);
    EXPECT_EQ(f.aeSeaFuel, 0.0);
    EXPECT_EQ(f.aeSeaWork, 0.0);
    EXPECT_EQ(generatorRatePerDistance(rows[2], in.generator, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(f.arrivalWait, 6.0);
    // 1 h sailing + half of 0.75 h of own waits.
    EXPECT_NEAR(f.meFuel, (1 + 0.375) * double(rows[2].meTonsPerDay) / 24, 1e-9);
}

TEST(FuelTransfer, TheWalkThroughTheTrip)
{
    FuelCalculationInput in = fuelInput(3);
    in.generator.preRunHours = 1;
    const std::vector<FuelRow> rows = computeFuelRows(in);
    const double a1 = generatorRatePerDistance(rows[1], in.generator, 1, 1);
    const double a2 = generatorRatePerDistance(rows[2], in.generator, 1, 1);
    const double b2 = portConsumption(rows[2], in.generator, 1);
    ASSERT_GT(a1, 0);
    auto trip = [](std::initializer_list<int> kinds) {
        std::vector<TripWaypoint> w(kinds.size() + 1);
        size_t i = 1;
        for (int k : kinds) {
            w[i].kind = int16_t(k);
            w[i].aeRate = -1;
            w[i].portFuel = -2;
            ++i;
        }
        return w;
    };
    struct Case {
        const char* what;
        std::vector<TripWaypoint> waypoints;
        int count;
        std::vector<std::pair<float, float>> expected;   // waypoints 1.. after the walk
    } cases[] = {
        {"first waypoint a port", trip({1, 0, 1, 1}), 4, {{float(a1), -2}, {-1, -2}, {float(a2), float(b2)}, {-1, -2}}},
        {"first waypoint not a port", trip({2, 1, 1, 1}), 4,
         {{float(a1), -2}, {float(a1), float(portConsumption(rows[1], in.generator, 1))}, {float(a2), float(b2)}, {-1, -2}}},
        {"fewer ports than rows", trip({1, 0}), 2, {{float(a1), -2}, {-1, -2}}},
        {"more ports than rows", trip({1, 1, 1, 1, 1}), 5,
         {{float(a1), -2}, {float(a2), float(b2)}, {-1, -2}, {-1, -2}, {-1, -2}}},
        {"count beyond the array", trip({1, 1}), 9, {{float(a1), -2}, {float(a2), float(b2)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TripWaypoint> out = tripWithFuelRates(rows, 3, in.generator, c.waypoints, c.count, 1, 1);
        ASSERT_EQ(out.size(), c.waypoints.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(out[i + 1].aeRate, c.expected[i].first) << "waypoint " << i + 1;
            EXPECT_FLOAT_EQ(out[i + 1].portFuel, c.expected[i].second) << "waypoint " << i + 1;
        }
    }
    // No trip and no rows change nothing.
    EXPECT_EQ(tripWithFuelRates(rows, 3, in.generator, trip({}), -1, 1, 1).size(), 1u);
    EXPECT_EQ(tripWithFuelRates(rows, 1, in.generator, trip({1, 1}), 2, 1, 1)[1].aeRate, -1.0f);
    // A leg without distance has no rate per distance.
    FuelRow still = rows[1];
    still.distance = 0;
    EXPECT_EQ(generatorRatePerDistance(still, in.generator, 1, 1), 0.0);
}

TEST(FuelTransfer, IntoTheCurrentTripWithUndoFlagAndRedraw)
{
    FuelCalculationInput in = fuelInput(3);
    const std::vector<FuelRow> rows = computeFuelRows(in);
    tripHeader.count = 3;
    tripWaypoints.assign(4, TripWaypoint{});
    for (int i = 1; i <= 3; ++i)
        tripWaypoints[size_t(i)].kind = DestinationPoint;
    unitSettings.fuelUnit = QStringLiteral("kg");
    unitSettings.distUnit = QStringLiteral("km");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.density = 0.9f;
    int redraws = 0;
    fuelCalculationHooks().redrawTripManager = [&redraws] { ++redraws; };
    tripUndo().clear();
    ASSERT_TRUE(transferFuelIntoTrip(rows, 3, in.generator));
    EXPECT_NEAR(tripWaypoints[1].aeRate, generatorRatePerDistance(rows[1], in.generator, 1000, 1.852), 1e-4);
    EXPECT_NEAR(tripWaypoints[2].portFuel, portConsumption(rows[2], in.generator, 1000), 1e-3);
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(tripUndo().undoStack().count(), 1);
    EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Calculation));
    EXPECT_EQ(tripUndo().undoStack().top().lines.size(), 3u);

    // Display units that give no factor: reported, nothing changed.
    const std::vector<TripWaypoint> before = tripWaypoints;
    tripHeader.modified = false;
    unitSettings.fuelUnit = QStringLiteral("barrel");
    crvtest::script().push(int(MsgBoxResult::Ok));
    EXPECT_FALSE(transferFuelIntoTrip(rows, 3, in.generator));
    EXPECT_EQ(tripWaypoints, before);
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_EQ(tripUndo().undoStack().count(), 1);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
    fuelCalculationHooks() = {};
}

TEST(FuelComputation, RandomRowsAndOptionsStayFinite)
{
    QRandomGenerator rng(20261212);
    auto pick = [&rng](std::initializer_list<float> special) {
        const int k = int(rng.bounded(int(special.size()) + 2));
        if (k < int(special.size()))
            return *(special.begin() + k);
        return float(rng.generateDouble() * 2000.0 - 100.0);
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int round = 0; round < 300; ++round) {
        const int n = int(rng.bounded(12));
        FuelCalculationInput in;
        in.count = n;
        in.legs.resize(size_t(rng.bounded(n + 2)));   // sometimes fewer records than ports
        for (ScheduleLeg& l : in.legs) {
            l.depYear = int16_t(rng.bounded(3000)), l.depMonth = int16_t(rng.bounded(14));
            l.depDay = int16_t(rng.bounded(40)), l.depHour = int16_t(rng.bounded(30));
            l.arrYear = int16_t(rng.bounded(3000)), l.arrMonth = int16_t(rng.bounded(14));
            l.arrDay = int16_t(rng.bounded(40)), l.arrMinute = int16_t(rng.bounded(70));
            l.sailHours = pick({0, -5, nan, inf});
            l.depWait = pick({0, nan});
            l.arrWait = pick({0, -1});
            l.legDist = pick({0, nan, inf});
            l.meanSpeed = pick({0, nan, 1e20f});
        }
        for (FuelOptions* o : {&in.generator, &in.boiler}) {
            o->seaPower = pick({0, nan});
            o->power = pick({0, inf});
            o->efficiency = pick({0, nan, 1e-30f});
            o->specificConsumption = pick({0, 1e30f});
            o->reeferPower = pick({0, -2});
            o->preRunHours = pick({0, nan, 1e30f, -3});
            o->postRunHours = pick({0, inf});
            o->fuelRate = pick({0, nan, 3e38f});
        }
        in.ship.maxPower = pick({0, 3e38f});
        in.ship.maxSpeed = pick({0, nan, 1e-30f});
        in.ship.sfc = pick({0, nan});
        in.ship.cylOilFeed = pick({0, 1e30f});
        in.cells.resize(size_t(n) + 1);
        for (ReeferCells& c : in.cells) {
            c.reefers = QString::number(pick({0, 2.5f, 1e12f}));
            c.airConditioning = rng.bounded(3) == 0 ? QStringLiteral(",") : QString::number(pick({0}));
        }
        const std::vector<FuelRow> rows = computeFuelRows(in);
        ASSERT_GE(rows.size(), size_t(std::max(n, 1)) + 1);
        for (const FuelRow& r : rows)
            ASSERT_TRUE(rowIsFinite(r)) << "round " << round;
        std::vector<TripWaypoint> trip(size_t(rng.bounded(15)) + 1);
        for (TripWaypoint& w : trip)
            w.kind = int16_t(rng.bounded(7));
        const std::vector<TripWaypoint> out = tripWithFuelRates(rows, n, in.generator, trip, int(trip.size()) + 3,
                                                                1000, 1.852);
        for (const TripWaypoint& w : out)
            ASSERT_TRUE(std::isfinite(w.aeRate) && std::isfinite(w.portFuel)) << "round " << round;
        for (int p = 0; p <= n + 1; ++p)
            fuelPortFigures(rows, n, in.legs, in.generator, in.boiler, p);
        fuelTotals(rows, n, in.legs, in.generator, in.boiler);
    }
}

// A leg whose trip rows carry 10 kn, timed in the leg wizard in
// its river and sea parts at a sea speed of 14 kn (Singapore to Hong Kong,
// 1441.9 nm in 103:12). Its mean speed is the one its running time comes
// from, 13.97 kn, and the main engine's fuel follows it. The leg kept the
// rows' 10 kn while the parts timed it: its Speed column showed 10.00 and
// the fuel table billed its main engine at the 10-kn rate, about a third of
// the fuel the leg needs.
TEST(FuelComputation, ALegTimedInItsPartsIsBilledAtTheSpeedItRuns)
{
    std::vector<ScheduleLeg> legs(3);
    legs[1].portName = QStringLiteral("Singapore");
    legs[2].portName = QStringLiteral("Hong Kong");
    legs[1].depYear = 2024, legs[1].depMonth = 5, legs[1].depDay = 2, legs[1].depHour = 8;
    legs[1].depUT = legs[1].arrUT = -1;
    legs[1].meanSpeed = 10;   // from the trip's rows
    legs[1].riverSpeed = 12;  // the Singapore Strait and the Pearl River estuary
    legs[1].seaSpeed = 14;
    legs[2].legDist = 1441.9f;
    legs[2].seaDist = 1424.5f;
    const LegResult r = computeLeg(legs, 2, 1, {LegMode::BySpeed, true}, [](float) { return 0.0f; });
    ASSERT_EQ(r.failure, LegFailure::None);
    ASSERT_TRUE(applyLegResult(legs, 2, 1, r));
    const SailTimeParts time = sailTimeParts(legs[1].sailHours);
    EXPECT_EQ(time.totalHours, 103);
    EXPECT_EQ(time.minutes, 12);
    EXPECT_NEAR(legs[1].meanSpeed, 1441.9 / (17.4 / 12 + 1424.5 / 14), 1e-4);
    EXPECT_EQ(QString::number(double(legs[1].meanSpeed), 'f', 2), QStringLiteral("13.97"));
    EXPECT_EQ(legs[1].seaSpeed, 14);

    FuelCalculationInput in = fuelInput(2);
    in.legs = legs;
    const std::vector<FuelRow> rows = computeFuelRows(in);
    const double v = legs[1].meanSpeed;
    EXPECT_FLOAT_EQ(rows[1].speed, float(v));
    EXPECT_NEAR(rows[1].mePower, 20000 / 8000.0 * v * v * v, 1e-2);
    // The main engine's fuel of the leg, at 13.97 kn rather than 10.
    const double meFuel = double(rows[1].meTonsPerDay) * double(rows[1].sailHours) / 24;
    const double atTen = 20000 / 8000.0 * 1000 * 200e-6 * 24 * double(rows[1].sailHours) / 24;
    EXPECT_NEAR(meFuel / atTen, std::pow(v / 10, 3), 1e-4);
    EXPECT_GT(meFuel, 2.7 * atTen);
}
