#include "core/settings_state.h"
#include "core/module1.h"
#include "core/ship_helpers.h"
#include "ship_fixture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace crv;
using crvtest::testShip;

namespace {

double simpleExpected(const ShipRecord& s, double v)
{
    double p = (s.maxPower - s.minPower) * std::pow(v / s.maxSpeed, 3) + s.minPower;
    return p * s.sfc / 1e6 / v;
}

}  // namespace

TEST(Consumption, SimpleModelWorkedValue)
{
    currentShip = testShip();
    // P = 8000 / 20^3 * 10^3 + 1000 = 2000 kW; 2000 * 200 / 1e6 / 10 = 0.04 t/nm.
    EXPECT_FLOAT_EQ(getConsumptionPerMile(10, false, false), 0.04f);
    for (float v : {1.0f, 5.5f, 20.0f, 33.3f})
        EXPECT_NEAR(getConsumptionPerMile(v, false, false), simpleExpected(currentShip, v), 1e-6) << v;
}

TEST(Consumption, NoSpeedOrImpossibleModelGivesZero)
{
    const ShipRecord good = testShip();
    for (bool detailed : {false, true}) {
        for (float v : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()})
            EXPECT_EQ(consumptionPerMile(good, v, detailed), 0.0f) << v << " " << detailed;
    }

    ShipRecord noSpeed = good;
    noSpeed.maxSpeed = 0;
    EXPECT_EQ(consumptionPerMile(noSpeed, 10, false), 0.0f);

    ShipRecord noDisplacement = good;
    noDisplacement.maxDisplacement = 0;
    EXPECT_EQ(consumptionPerMile(noDisplacement, 10, true), 0.0f);

    ShipRecord noWorkingRpm = good;  // engine-speed line angle 0
    noWorkingRpm.wpRpm = 0;
    EXPECT_EQ(consumptionPerMile(noWorkingRpm, 10, true), 0.0f);

    ShipRecord tinyMaxSpeed = good;  // power beyond what a float holds
    tinyMaxSpeed.maxSpeed = 1e-30f;
    EXPECT_EQ(consumptionPerMile(tinyMaxSpeed, 10, false), 0.0f);
}

TEST(Consumption, ExtendedModelWithoutResistanceRunsAtTheGivenSpeed)
{
    const ShipRecord s = testShip();
    // Without added resistance the effective speed is v; the law has the
    // exponent e = (o + 1) * 2 with o = X / 100 * Dw / Dmax.
    const double o = 0.5 * 0.8, e = (o + 1) * 2;
    for (double v : {4.0, 10.0, 17.5, 25.0}) {
        const double p = (s.maxPower - s.minPower) / std::pow((1 - o / 2) * s.maxSpeed, e) * std::pow(v, e) + s.minPower;
        const double expected = p * s.sfc / 1e6 / v;
        EXPECT_NEAR(consumptionPerMile(s, float(v), true), expected, expected * 1e-4) << v;
    }
    // Added resistance raises the consumption, less resistance lowers it.
    ShipRecord heavy = s, light = s;
    heavy.wpResistance = 30;
    light.wpResistance = -30;
    EXPECT_GT(consumptionPerMile(heavy, 12, true), consumptionPerMile(s, 12, true));
    EXPECT_LT(consumptionPerMile(light, 12, true), consumptionPerMile(s, 12, true));
}

TEST(Consumption, InverseSearchReturnsTheClosestSpeed)
{
    currentShip = testShip();
    // Exact grid speeds above the most economical speed (7.94 kn) come back
    // exactly, not 0.1 kn below. Below it the search, coming from above,
    // finds the speed of the same consumption on the fast side.
    for (float v : {8.5f, 12.3f, 19.9f, 30.0f, 999.9f}) {
        const float c = consumptionPerMile(currentShip, v, false);
        EXPECT_FLOAT_EQ(getConsumptionPerMile(c, true, false), v) << v;
        EXPECT_FLOAT_EQ(getConsumptionPerMile(c, true, true), v) << "detailed is ignored " << v;
    }
    const float slow = consumptionPerMile(currentShip, 5, false);
    const float fast = getConsumptionPerMile(slow, true, false);
    EXPECT_GT(fast, 7.9f);
    EXPECT_NEAR(consumptionPerMile(currentShip, fast, false), slow, 0.0005);

    // Between grid points: the nearest of the neighbours.
    const float c = float(simpleExpected(currentShip, 14.34));
    const float found = getConsumptionPerMile(c, true, false);
    EXPECT_FLOAT_EQ(found, 14.3f);
    const double dev = std::fabs(consumptionPerMile(currentShip, found, false) - c);
    EXPECT_LE(dev, std::fabs(consumptionPerMile(currentShip, found + 0.1f, false) - c));
    EXPECT_LE(dev, std::fabs(consumptionPerMile(currentShip, found - 0.1f, false) - c));
}

TEST(Consumption, InverseSearchEndsForUnreachableValues)
{
    // Below the least consumption: the most economical speed, where
    // P = v^3 + 1000 per v is least, v = 500^(1/3) = 7.94 kn.
    currentShip = testShip();
    EXPECT_NEAR(getConsumptionPerMile(0.0001f, true, false), 7.9f, 0.051);

    // Without minimum power the consumption falls to the lowest speed.
    currentShip.minPower = 0;
    EXPECT_FLOAT_EQ(getConsumptionPerMile(1e-9f, true, false), 0.1f);

    // A model that gives no consumption at all, or no wanted value.
    ShipRecord noSpeed = testShip();
    noSpeed.maxSpeed = 0;
    EXPECT_EQ(speedForConsumption(noSpeed, 0.04f), 0.0f);
    ShipRecord noSfc = testShip();
    noSfc.sfc = 0;
    EXPECT_EQ(speedForConsumption(noSfc, 0.04f), 0.0f);
    EXPECT_EQ(speedForConsumption(testShip(), std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(ShipDefaults, RepairsOutOfRangeValuesInOrder)
{
    ShipRecord s;
    s.maxRpm = 0;
    s.wpRpm = 0;
    s.maxSpeed = 2000;
    s.wpSpeed = -1;
    s.maxDisplacement = -5;
    s.wpDisplacement = 0;
    s.wpResistance = 100.5f;
    s.spareValue1 = s.spareValue5 = 3;
    s.spareInt1 = s.spareInt3 = 7;
    setShipDefaults(s);
    EXPECT_EQ(s.maxRpm, 150);
    EXPECT_EQ(s.wpRpm, 75);
    EXPECT_EQ(s.maxSpeed, 25);
    EXPECT_EQ(s.wpSpeed, 12.5f);
    EXPECT_EQ(s.maxDisplacement, 10000);
    EXPECT_EQ(s.wpDisplacement, 5000);
    EXPECT_EQ(s.wpResistance, 0);
    EXPECT_EQ(s.spareValue1, 0);
    EXPECT_EQ(s.spareValue5, 0);
    EXPECT_EQ(s.spareInt1, 0);
    EXPECT_EQ(s.spareInt3, 0);

    // Usable values stay, the limits included.
    ShipRecord good = testShip();
    good.wpResistance = -100;
    good.wpSpeed = 1999;
    ShipRecord repaired = good;
    setShipDefaults(repaired);
    EXPECT_EQ(repaired, good);
}

TEST(ShipComparison, ComparesTheTypeFiguresOnly)
{
    const ShipRecord a = testShip();
    ShipRecord b = a;
    b.name = a.name.toUpper();
    b.wpSpeed = 3;
    b.wpRpm = 1;
    b.wpDisplacement = 2;
    b.wpResistance = 4;
    b.powerExponent = 9;
    b.speedChange = 8;
    b.spare = QStringLiteral("x");
    b.spareValue1 = 5;
    b.spareInt2 = 6;
    EXPECT_TRUE(isSameShip(a, b));

    const std::vector<void (*)(ShipRecord&)> changes = {
        [](ShipRecord& s) { s.name += QLatin1Char('2'); },
        [](ShipRecord& s) { s.calcSpecCons = -1; },
        [](ShipRecord& s) { s.maxPower += 1; },
        [](ShipRecord& s) { s.maxSpeed += 1; },
        [](ShipRecord& s) { s.sfc += 1; },
        [](ShipRecord& s) { s.cylOilFeed += 1; },
        [](ShipRecord& s) { s.reservedInt = 28; },
        [](ShipRecord& s) { s.minPower += 1; },
        [](ShipRecord& s) { s.maxDisplacement += 1; },
        [](ShipRecord& s) { s.maxRpm += 1; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        ShipRecord c = a;
        changes[i](c);
        EXPECT_FALSE(isSameShip(a, c)) << "change " << i;
    }
}
