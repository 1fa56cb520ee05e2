#include "core/failure.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <functional>
#include <optional>
#include <utility>

using namespace crv;

namespace {

struct FactorCase {
    const char* oldUnit;
    const char* newUnit;
    float density;
    double factor;
};

void setFactors(float v)
{
    unitSettings.distFactor = unitSettings.speedFactor = unitSettings.fuelFactor = v;
}

TripWaypoint waypoint(float cumDist, float speed, float fuel, float meRate, float rateDist)
{
    TripWaypoint w;
    w.cumDist = cumDist;
    w.speed = speed;
    w.fuelUsed = fuel;
    w.fuelStock = fuel * 2;
    w.bunker = fuel * 3;
    w.portFuel = fuel * 4;
    w.aeFuel = fuel * 5;
    w.meFuel = fuel * 6;
    w.aeRate = fuel * 7;
    w.meRate = meRate;
    w.rateDist = rateDist;
    return w;
}

void setTrip(DocumentHeader& h, std::vector<TripWaypoint>& wps, const std::vector<TripWaypoint>& list)
{
    h.fuelUnit = QStringLiteral("t");
    h.speedUnit = QStringLiteral("kn");
    h.distUnit = QStringLiteral("sm");
    h.density = 0.85f;
    h.count = int16_t(list.size());
    wps.assign(1, TripWaypoint{});
    wps.insert(wps.end(), list.begin(), list.end());
}

void setDisplayUnits(const char* fuel, const char* speed, const char* dist, float density)
{
    unitSettings.fuelUnit = QString::fromLatin1(fuel);
    unitSettings.speedUnit = QString::fromLatin1(speed);
    unitSettings.distUnit = QString::fromLatin1(dist);
    unitSettings.density = density;
}

}  // namespace

TEST(UnitFactors, DistanceSpeedAndFuelTable)
{
    const FactorCase distance[] = {
        {"sm", "sm", 1, 1}, {"sm", "nm", 1, 1}, {"NM", "sm", 1, 1}, {"sm", "km", 1, 1.852f},
        {"nm", "KM", 1, 1.852f}, {"km", "km", 1, 1}, {"km", "sm", 1, 0.53996f}, {"km", "nm", 1, 0.53996f},
    };
    for (const FactorCase& c : distance) {
        setFactors(-1);
        getUmrFak(1, 1, "kn", "kn", c.newUnit, c.oldUnit, "t", "t");
        EXPECT_EQ(unitSettings.distFactor, float(c.factor)) << c.oldUnit << " -> " << c.newUnit;
    }

    const FactorCase speed[] = {
        {"kn", "kn", 1, 1}, {"kn", "km/h", 1, 1.852f}, {"KM/H", "km/h", 1, 1}, {"km/h", "kn", 1, 0.53996f},
    };
    for (const FactorCase& c : speed) {
        setFactors(-1);
        getUmrFak(1, 1, c.newUnit, c.oldUnit, "sm", "sm", "t", "t");
        EXPECT_EQ(unitSettings.speedFactor, float(c.factor)) << c.oldUnit << " -> " << c.newUnit;
    }

    const float d = 0.85f;
    const FactorCase fuel[] = {
        {"t", "t", d, 1},        {"t", "kg", d, 1000},         {"t", "m3", d, 1 / d},   {"t", "l", d, 1000 / d},
        {"kg", "t", d, 0.001},   {"kg", "kg", d, 1},           {"kg", "m3", d, 1 / (1000 * d)}, {"kg", "l", d, 1 / d},
        {"m3", "t", d, d},       {"m3", "kg", d, 1000 * d},    {"m3", "m3", d, 1},      {"m3", "l", d, 1000},
        {"l", "t", d, d / 1000}, {"l", "kg", d, d},            {"l", "m3", d, 0.001},   {"L", "l", d, 1},
        {"t", "m3", 1.0f, 1},    {"m3", "t", 0.95f, 0.95f},
        // Mass to mass and volume to volume need no density.
        {"t", "kg", 0, 1000},    {"l", "m3", 0, 0.001},
    };
    for (const FactorCase& c : fuel) {
        setFactors(-1);
        getUmrFak(c.density, 0.5f, "kn", "kn", "sm", "sm", c.newUnit, c.oldUnit);
        EXPECT_FLOAT_EQ(unitSettings.fuelFactor, float(c.factor)) << c.oldUnit << " -> " << c.newUnit;
    }
}

TEST(UnitFactors, UnknownUnitOrMissingDensityIsRefusedAndKeepsTheFactors)
{
    struct Refused {
        const char* what;
        float density;
        const char *speedNew, *speedOld, *distNew, *distOld, *fuelNew, *fuelOld;
    };
    const Refused cases[] = {
        {"old distance", 1, "kn", "kn", "km", "mi", "t", "t"},
        {"new distance", 1, "kn", "kn", "", "sm", "t", "t"},
        {"old speed", 1, "kn", "mph", "sm", "sm", "t", "t"},
        {"new speed", 1, "knots", "kn", "sm", "sm", "t", "t"},
        {"old fuel", 1, "kn", "kn", "sm", "sm", "t", "gal"},
        {"new fuel", 1, "kn", "kn", "sm", "sm", "", "t"},
        {"density 0, t to m3", 0, "kn", "kn", "sm", "sm", "m3", "t"},
        {"density 0, l to kg", 0, "kn", "kn", "sm", "sm", "kg", "l"},
        {"negative density", -1, "kn", "kn", "sm", "sm", "m3", "t"},
    };
    for (const Refused& c : cases) {
        setFactors(7);
        try {
            getUmrFak(c.density, 1, c.speedNew, c.speedOld, c.distNew, c.distOld, c.fuelNew, c.fuelOld);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), FailureNo::InvalidCall) << c.what;
            EXPECT_FALSE(f.text().isEmpty());
        }
        EXPECT_EQ(unitSettings.distFactor, 7) << c.what;
        EXPECT_EQ(unitSettings.speedFactor, 7) << c.what;
        EXPECT_EQ(unitSettings.fuelFactor, 7) << c.what;
    }
}

// The factors between a trip's units (those the options offer) and knots,
// sea miles and tonnes, both ways, taken without the settings: neither read
// nor changed, so the display units and factors set there play no part.
// A unit that is not known, or a volume without a density, gives nothing.
TEST(UnitFactors, BetweenTheOfferedUnitsWithoutTheSettings)
{
    struct Case {
        const char *speed, *dist, *fuel;
        float density;
        std::optional<UnitFactors> fromKnots, toKnots;   // {dist, speed, fuel}
    };
    const float d = 0.8f;
    const Case cases[] = {
        {"kn", "sm", "t", d, UnitFactors{1, 1, 1}, UnitFactors{1, 1, 1}},
        {"km/h", "km", "kg", d, UnitFactors{1.852f, 1.852f, 1000}, UnitFactors{0.53996f, 0.53996f, 0.001f}},
        {"KM/H", "nm", "m3", d, UnitFactors{1, 1.852f, 1 / d}, UnitFactors{1, 0.53996f, d}},
        {"kn", "Km", "l", d, UnitFactors{1.852f, 1, 1000 / d}, UnitFactors{0.53996f, 1, d / 1000}},
        // Between masses the density plays no part.
        {"kn", "sm", "kg", 0, UnitFactors{1, 1, 1000}, UnitFactors{1, 1, 0.001f}},
        {"mph", "sm", "t", d, std::nullopt, std::nullopt},
        {"kn", "mi", "t", d, std::nullopt, std::nullopt},
        {"kn", "sm", "gal", d, std::nullopt, std::nullopt},
        {"kn", "sm", "m3", 0, std::nullopt, std::nullopt},
        {"kn", "sm", "l", -1, std::nullopt, std::nullopt},
    };
    UnitSettings shown;
    shown.distFactor = shown.speedFactor = shown.fuelFactor = 7;
    shown.speedUnit = QStringLiteral("km/h");
    shown.distUnit = QStringLiteral("km");
    shown.fuelUnit = QStringLiteral("l");
    shown.density = 0.5f;
    const QString kn = QStringLiteral("kn"), sm = QStringLiteral("sm"), t = QStringLiteral("t");
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2, %3, density %4").arg(c.speed, c.dist, c.fuel).arg(c.density).toStdString());
        const QString speed = QString::fromLatin1(c.speed), dist = QString::fromLatin1(c.dist),
                      fuel = QString::fromLatin1(c.fuel);
        unitSettings = shown;
        const std::optional<UnitFactors> from = unitFactors(c.density, speed, kn, dist, sm, fuel, t);
        const std::optional<UnitFactors> to = unitFactors(c.density, kn, speed, sm, dist, t, fuel);
        EXPECT_EQ(unitSettings, shown);
        for (const auto& [got, want] : {std::pair{from, c.fromKnots}, std::pair{to, c.toKnots}}) {
            ASSERT_EQ(got.has_value(), want.has_value());
            if (!want)
                continue;
            EXPECT_FLOAT_EQ(got->dist, want->dist);
            EXPECT_FLOAT_EQ(got->speed, want->speed);
            EXPECT_FLOAT_EQ(got->fuel, want->fuel);
        }
    }
}

TEST(TripUnits, DistancesAndAmountsScaleFromTheStoredValues)
{
    std::vector<TripWaypoint> list = {waypoint(50, 10, 2.5f, 0, 0), waypoint(5.98f, 0, 0, 0, 0)};
    list[0].portDist = 5.98f;
    setTrip(tripHeader, tripWaypoints, list);
    setDisplayUnits("kg", "kn", "km", 0.85f);
    convertTripUnits(1);
    // The exact products, not cut to a tenth: 50 sm are 92.6 km; the
    // distance to the next port is converted with the others.
    EXPECT_FLOAT_EQ(tripWaypoints[1].cumDist, 92.6f);
    EXPECT_FLOAT_EQ(tripWaypoints[2].cumDist, 11.07496f);
    EXPECT_FLOAT_EQ(tripWaypoints[1].portDist, 11.07496f);
    EXPECT_FLOAT_EQ(tripWaypoints[1].fuelUsed, 2500);
    EXPECT_FLOAT_EQ(tripWaypoints[1].aeRate, 2.5f * 7 * 1000);

    tripHeader.fuelUnit = QStringLiteral("kg");
    tripHeader.distUnit = QStringLiteral("km");
    tripWaypoints[2].cumDist = 10;
    setDisplayUnits("t", "kn", "sm", 0.85f);
    convertTripUnits(1);
    EXPECT_FLOAT_EQ(tripWaypoints[2].cumDist, 10 / 1.852f);
    EXPECT_FLOAT_EQ(tripWaypoints[1].fuelUsed, 2.5f);
}

// How many floats lie between two values.
int64_t ulpsApart(float a, float b)
{
    const auto key = [](float v) {
        int32_t i;
        std::memcpy(&i, &v, sizeof i);
        return i < 0 ? int64_t(INT32_MIN) - i : int64_t(i);
    };
    return std::llabs(key(a) - key(b));
}

// Converted into other units and back, the values of the trip and of the
// calculation settings are what they were: the inverse is worked out from the
// stored values with the exact inverse ratio, nothing is cut on the way. The
// figures of the faults seen (5.9 sm, 4290.1 sm, a rate of 0.1 t per sm) come
// back to the bit, every other figure to the float's last digit.
TEST(TripUnits, RoundTripKeepsTheValues)
{
    std::vector<TripWaypoint> original = {
        waypoint(0, 14, 0, 0.1f, 1),
        waypoint(5.9f, 12.5f, 3.75f, 0.5f, 12),
        waypoint(4290.1f, 20, 120, 0, 0),
        waypoint(123.4f, 3.7f, 0.1f, 0.04f, 1),
        waypoint(4567.8f, 11.2f, 2.5f, 0.3f, 5),
    };
    original[0].portDist = 5.9f;
    original[1].portDist = 4284.2f;
    const size_t named = original.size();
    // A sweep of stored figures in tenths, hundredths and thousandths.
    for (int i = 1; i <= 2000; ++i) {
        TripWaypoint w = waypoint(float(i * 37 % 90000) / 10.0f, float(i % 250) / 10.0f, float(i * 13 % 50000) / 100.0f,
                                  float(i % 97 + 1) / 1000.0f, float(i % 9 + 1));
        w.portDist = float(i * 7 % 30000) / 10.0f;
        original.push_back(w);
    }
    const struct {
        const char* fuel;
        const char* speed;
        const char* dist;
        float density;
    } there[] = {{"m3", "km/h", "km", 0.85f}, {"kg", "km/h", "km", 0.85f}, {"l", "kn", "nm", 0.991f},
                 {"t", "km/h", "sm", 0.85f}};
    int exact = 0, all = 0;
    for (const auto& u : there) {
        SCOPED_TRACE(u.fuel + std::string(" ") + u.dist);
        setTrip(tripHeader, tripWaypoints, original);
        calcSettings.fuelStock = 3000;
        calcSettings.stockLimit = 300;
        calcSettings.specCons = 0.03f;

        setDisplayUnits(u.fuel, u.speed, u.dist, u.density);
        convertTripUnits(1);
        // Header units are the caller's business.
        EXPECT_EQ(tripHeader.distUnit, QStringLiteral("sm"));

        tripHeader.fuelUnit = unitSettings.fuelUnit;
        tripHeader.speedUnit = unitSettings.speedUnit;
        tripHeader.distUnit = unitSettings.distUnit;
        tripHeader.density = unitSettings.density;
        setDisplayUnits("t", "kn", "sm", u.density);
        convertTripUnits(1);

        EXPECT_EQ(calcSettings.fuelStock, 3000);
        EXPECT_EQ(calcSettings.stockLimit, 300);
        EXPECT_LE(ulpsApart(calcSettings.specCons, 0.03f), 1);
        for (size_t i = 1; i <= original.size(); ++i) {
            const TripWaypoint& was = original[i - 1];
            const TripWaypoint& now = tripWaypoints[i];
            for (auto m : {&TripWaypoint::cumDist, &TripWaypoint::portDist, &TripWaypoint::speed,
                           &TripWaypoint::fuelUsed, &TripWaypoint::fuelStock, &TripWaypoint::bunker,
                           &TripWaypoint::portFuel, &TripWaypoint::aeFuel, &TripWaypoint::meFuel,
                           &TripWaypoint::aeRate}) {
                ++all;
                exact += now.*m == was.*m;
                const bool distanceOrSpeed =
                    m == &TripWaypoint::cumDist || m == &TripWaypoint::portDist || m == &TripWaypoint::speed;
                if (i <= named && distanceOrSpeed)
                    ASSERT_EQ(now.*m, was.*m) << i;
                else
                    ASSERT_LE(ulpsApart(now.*m, was.*m), 1) << i << ": " << was.*m << " came back as " << now.*m;
            }
            // The consumption entry a/b keeps its rate per distance with a
            // whole b of at least 1; an entry per one distance unit comes
            // back as it was.
            if (!(was.meRate > 0)) {
                ASSERT_EQ(now.meRate, was.meRate) << i;
                ASSERT_EQ(now.rateDist, was.rateDist) << i;
            } else if (was.rateDist == 1) {
                ASSERT_LE(ulpsApart(now.meRate, was.meRate), i <= named ? 0 : 1) << i;
                ASSERT_EQ(now.rateDist, 1) << i;
            } else {
                ASSERT_NEAR(now.meRate / now.rateDist, was.meRate / was.rateDist, 1e-6 * was.meRate / was.rateDist) << i;
                ASSERT_EQ(now.rateDist, std::floor(now.rateDist)) << i;
            }
        }
    }
    // Most to the bit.
    EXPECT_GE(exact, all * 9 / 10) << exact << " of " << all;
}

TEST(TripUnits, ConsumptionEntryKeepsItsRate)
{
    // a / b with b of 0 counts as a / 1.
    setTrip(ioTripHeader, ioTripWaypoints, {waypoint(0, 0, 0, 0.04f, 1), waypoint(0, 0, 0, 0.2f, 5), waypoint(0, 0, 0, 0.3f, 0)});
    setDisplayUnits("t", "kn", "km", 1);
    convertTripUnits(3);
    const double perKm[] = {0.04 / 1.852, 0.2 / 5 / 1.852, 0.3 / 1.852};
    for (int i = 1; i <= 3; ++i) {
        const TripWaypoint& w = ioTripWaypoints[size_t(i)];
        EXPECT_NEAR(w.meRate / w.rateDist, perKm[i - 1], 1e-6) << i;
        EXPECT_GE(w.rateDist, 1) << i;
        EXPECT_EQ(w.rateDist, std::floor(w.rateDist)) << i;
    }
    EXPECT_EQ(ioTripWaypoints[2].rateDist, 9);  // 5 sm = 9.26 km
}

TEST(TripUnits, SelectorChoosesTheTripAndOnlyTheCurrentTripConvertsTheSettings)
{
    const std::vector<TripWaypoint> list = {waypoint(10, 10, 1, 0, 0)};
    for (int typf : {1, 2, 3, 4, 0}) {
        resetModule1();
        setDisplayUnits("kg", "kn", "sm", 1);
        setTrip(tripHeader, tripWaypoints, list);
        setTrip(insertTripHeader, insertTripWaypoints, list);
        setTrip(ioTripHeader, ioTripWaypoints, list);
        calcSettings.fuelStock = 5;
        convertTripUnits(typf);
        EXPECT_EQ(tripWaypoints[1].fuelUsed, typf == 1 ? 1000 : 1) << typf;
        EXPECT_EQ(insertTripWaypoints[1].fuelUsed, typf == 2 ? 1000 : 1) << typf;
        EXPECT_EQ(ioTripWaypoints[1].fuelUsed, typf == 3 ? 1000 : 1) << typf;
        EXPECT_EQ(calcSettings.fuelStock, typf == 1 ? 5000 : 5) << typf;
    }
}

TEST(TripUnits, RefusedUnitsLeaveTheTripAsItWas)
{
    setTrip(tripHeader, tripWaypoints, {waypoint(10, 10, 1, 0.04f, 1)});
    tripHeader.fuelUnit = QStringLiteral("m3");
    tripHeader.density = 0.85f;
    calcSettings.fuelStock = 5;
    setDisplayUnits("t", "kn", "km", 0);  // no density for m3 to t
    const auto before = tripWaypoints;
    EXPECT_THROW(convertTripUnits(1), Failure);
    EXPECT_EQ(tripWaypoints, before);
    EXPECT_EQ(calcSettings.fuelStock, 5);

    // A header with a count beyond its waypoints converts what is there.
    setDisplayUnits("kg", "kn", "sm", 1);
    tripHeader.fuelUnit = QStringLiteral("t");
    tripHeader.count = 50;
    EXPECT_NO_THROW(convertTripUnits(1));
    EXPECT_EQ(tripWaypoints[1].fuelUsed, 1000);
}

// A value whose converted result a float cannot hold, or that would become
// 0, refuses the whole conversion with a message naming it: the trip, the
// calculation settings and the factors stay as they were. Such a value used
// to stay as it was in the new unit, and the way back converted it (3E+38 t
// through kg came back as 3.0E+35 t; a density of 1E-45 through m3 turned a
// stock of 3000 t into 4.2E-42 t). The figures are those of the files that
// showed it (kept under tests/data/reader-faults/units_*.trp).
TEST(TripUnits, AValueTheNewUnitCannotHoldRefusesTheWholeConversion)
{
    const struct Case {
        const char* what;
        const char* fromFuel;
        const char* fromDist;
        float density;
        const char* toFuel;
        const char* toSpeed;
        const char* toDist;
        std::function<void(TripWaypoint&)> set;
        float stock;                 // the calculation settings' fuel stock
        const char* named;           // what the message names
    } cases[] = {
        {"a stock of 3E+38 t into kg", "t", "sm", 0.95f, "kg", "kn", "sm", [](TripWaypoint& w) { w.fuelStock = 3e38f; },
         3000, "kg"},
        {"a distance of 3E+38 sm into km", "t", "sm", 0.95f, "t", "kn", "km", [](TripWaypoint& w) { w.cumDist = 3e38f; },
         3000, "km"},
        {"a speed of 3E+38 kn into km/h", "t", "sm", 0.95f, "t", "km/h", "sm", [](TripWaypoint& w) { w.speed = 3e38f; },
         3000, "km/h"},
        {"a stock of 3000 t into m3 at a density of 1E-45", "t", "sm", 1e-45f, "m3", "kn", "sm", [](TripWaypoint&) {},
         3000, "m3"},
        {"0.031 m3 per 1.1E-39 nm into l", "m3", "nm", 0.95f, "l", "kn", "nm",
         [](TripWaypoint& w) {
             w.meRate = 0.031f;
             w.rateDist = 1.1e-39f;
         },
         3000, "l/nm"},
        {"1E-45 kg into t, which would become 0", "kg", "sm", 0.95f, "t", "kn", "sm",
         [](TripWaypoint& w) { w.fuelUsed = 1e-45f; }, 3000, "t"},
        // Below the normal floats a result keeps too few digits to come
        // back: 8.4E-45 t at a density of 4 is 2.8E-45 m3, which came back
        // as 1.12E-44 t, two float steps off (units_subnormal_*.trp).
        {"a stock of 8.4E-45 t into m3 at a density of 4", "t", "sm", 4, "m3", "kn", "sm", [](TripWaypoint&) {},
         8.4e-45f, "m3"},
        {"a waypoint's 8.4E-45 t into m3 at a density of 4", "t", "sm", 4, "m3", "kn", "sm",
         [](TripWaypoint& w) { w.fuelStock = 8.4e-45f; }, 3000, "m3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetModule1();
        std::vector<TripWaypoint> list = {waypoint(10, 12, 1, 0.04f, 1), waypoint(20, 12, 2, 0.04f, 1)};
        c.set(list[1]);
        setTrip(tripHeader, tripWaypoints, list);
        tripHeader.fuelUnit = QString::fromLatin1(c.fromFuel);
        tripHeader.distUnit = QString::fromLatin1(c.fromDist);
        tripHeader.density = c.density;
        calcSettings.fuelStock = c.stock;
        calcSettings.stockLimit = 300;
        calcSettings.specCons = 0.03f;
        setDisplayUnits(c.toFuel, c.toSpeed, c.toDist, c.density);
        setFactors(7);
        const auto waypointsBefore = tripWaypoints;
        const CalcSettings settingsBefore = calcSettings;
        try {
            convertTripUnits(1);
            ADD_FAILURE() << "converted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), FailureNo::Overflow);
            EXPECT_TRUE(f.hasTextForUser());
            EXPECT_TRUE(f.text().contains(QStringLiteral(" in ") + QString::fromLatin1(c.named) + QStringLiteral(" ")))
                << f.text().toStdString();
        }
        EXPECT_TRUE(tripWaypoints == waypointsBefore);
        EXPECT_TRUE(calcSettings == settingsBefore);
        EXPECT_EQ(unitSettings.distFactor, 7);
        EXPECT_EQ(unitSettings.fuelFactor, 7);
    }

    // A value that just fits goes there and back to the digit.
    resetModule1();
    std::vector<TripWaypoint> list = {waypoint(10, 12, 1, 0.04f, 1)};
    list[0].fuelStock = 3e35f;
    setTrip(tripHeader, tripWaypoints, list);
    setDisplayUnits("kg", "kn", "sm", 0.85f);
    convertTripUnits(1);
    EXPECT_FLOAT_EQ(tripWaypoints[1].fuelStock, 3e38f);
    tripHeader.fuelUnit = QStringLiteral("kg");
    setDisplayUnits("t", "kn", "sm", 0.85f);
    convertTripUnits(1);
    EXPECT_EQ(tripWaypoints[1].fuelStock, 3e35f);
}

// Every value a conversion takes comes back within one float step
// when it is converted back, the tiniest ones (below the normal floats, down
// to 1.4E-45) too; a value that could not is refused as an overflowing one
// is, and the trip stays. The rounding used to hold only for normal-sized
// floats: 8.4E-45 t at a density of 4 went into m3 and came back as
// 1.12E-44 t.
TEST(TripUnits, EveryValueComesBackWithinOneFloatStepOrIsRefused)
{
    std::vector<float> values = {8.4e-45f, 1.4e-45f, 2.8e-45f, 7e-45f, 1e-40f, 1.17549e-38f, 1.2e-38f, 3e-38f,
                                 1e-30f, 0.03f, 1, 3000, 3e35f, 1e38f, 3.4e38f};
    // Every float up to 100 steps above 0, and a spread of bit patterns.
    for (uint32_t bits = 1; bits <= 100; ++bits) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00f3a1c5u) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    const struct Units {
        const char* fuel;
        const char* speed;
        const char* dist;
    } units[] = {{"t", "kn", "sm"}, {"kg", "km/h", "km"}, {"m3", "kn", "km"}, {"l", "km/h", "nm"}};
    int converted = 0, refused = 0;
    for (const float density : {4.0f, 0.85f, 0.991f, 1000.0f, 0.001f}) {
        for (const Units& from : units) {
            for (const Units& to : units) {
                for (const float v : values) {
                    resetModule1();
                    TripWaypoint w = waypoint(v, v, v, v, 1);
                    w.portDist = v;
                    setTrip(tripHeader, tripWaypoints, {w});
                    tripHeader.fuelUnit = QString::fromLatin1(from.fuel);
                    tripHeader.speedUnit = QString::fromLatin1(from.speed);
                    tripHeader.distUnit = QString::fromLatin1(from.dist);
                    tripHeader.density = density;
                    calcSettings.fuelStock = v;
                    calcSettings.stockLimit = v;
                    setDisplayUnits(to.fuel, to.speed, to.dist, density);
                    const std::vector<TripWaypoint> before = tripWaypoints;
                    const CalcSettings settingsBefore = calcSettings;
                    try {
                        convertTripUnits(1);
                    } catch (const Failure& f) {
                        ASSERT_EQ(f.number(), FailureNo::Overflow);
                        ASSERT_TRUE(tripWaypoints == before);
                        ASSERT_TRUE(calcSettings == settingsBefore);
                        ++refused;
                        continue;
                    }
                    tripHeader.fuelUnit = unitSettings.fuelUnit;
                    tripHeader.speedUnit = unitSettings.speedUnit;
                    tripHeader.distUnit = unitSettings.distUnit;
                    setDisplayUnits(from.fuel, from.speed, from.dist, density);
                    ASSERT_NO_THROW(convertTripUnits(1)) << v << " " << from.fuel << " -> " << to.fuel;
                    const TripWaypoint& now = tripWaypoints[1];
                    const auto near = [&](float back, const char* what) {
                        return ::testing::AssertionResult(ulpsApart(back, v) <= 1)
                               << what << ": " << v << " " << from.fuel << "/" << from.dist << " through "
                               << to.fuel << "/" << to.dist << " at a density of " << density << " came back as "
                               << back;
                    };
                    ASSERT_TRUE(near(calcSettings.fuelStock, "stock"));
                    ASSERT_TRUE(near(calcSettings.stockLimit, "limit"));
                    for (auto m : {&TripWaypoint::cumDist, &TripWaypoint::portDist, &TripWaypoint::speed,
                                   &TripWaypoint::fuelUsed, &TripWaypoint::fuelStock, &TripWaypoint::bunker,
                                   &TripWaypoint::portFuel, &TripWaypoint::aeFuel, &TripWaypoint::meFuel,
                                   &TripWaypoint::aeRate}) {
                        if (w.*m == v) {   // not the multiples that waypoint() sets
                            ASSERT_TRUE(near(now.*m, "waypoint"));
                        }
                    }
                    ++converted;
                }
            }
        }
    }
    EXPECT_GT(converted, 1000);
    EXPECT_GT(refused, 100);
}

// A consumption entry (a per b) that a conversion takes comes back into the
// units it came from, and so on there and back again; one that could not is
// refused and the trip stays. The entry is stored per a whole distance of at
// least 1, so its way back starts from the entry as stored, not as it was
// read: 1E-45 t per 0.03 sm went into kg as 4.670948E-41 kg per 1 sm, whose
// way back into t was refused (units_rate_per_0.03_kg_not_back.trp).
TEST(TripUnits, AConsumptionEntryTakenComesBackOrIsRefused)
{
    std::vector<float> rates = {1e-45f, 4.2e-45f, 8.4e-45f, 3e-44f, 1e-41f, 1e-40f, 1.2e-38f, 3e-38f,
                                1e-30f, 0.031f, 0.05f, 1, 3000, 3e35f, 3e38f};
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x01f3a1c5u) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        rates.push_back(v);
    }
    const float perDistances[] = {0.03f, 0.5f, 1, 1.5f, 2, 3, 7, 1000, 1e-30f};
    const struct Units {
        const char* fuel;
        const char* dist;
    } units[] = {{"t", "sm"}, {"kg", "km"}, {"m3", "km"}, {"l", "nm"}, {"kg", "sm"}, {"t", "km"}};
    int taken = 0, refused = 0;
    for (const float density : {0.85f, 4.0f}) {
        for (const Units& from : units) {
            for (const Units& to : units) {
                for (const float a : rates) {
                    for (const float b : perDistances) {
                        resetModule1();
                        setTrip(tripHeader, tripWaypoints, {waypoint(10, 12, 1, a, b)});
                        tripHeader.fuelUnit = QString::fromLatin1(from.fuel);
                        tripHeader.distUnit = QString::fromLatin1(from.dist);
                        tripHeader.density = density;
                        calcSettings.fuelStock = 3000;
                        calcSettings.stockLimit = 300;
                        calcSettings.specCons = 0.03f;
                        // There and back three times: once the
                        // first is taken, every one after it is.
                        for (int leg = 0; leg < 6; ++leg) {
                            const Units& target = leg % 2 == 0 ? to : from;
                            setDisplayUnits(target.fuel, "kn", target.dist, density);
                            const std::vector<TripWaypoint> before = tripWaypoints;
                            try {
                                convertTripUnits(1);
                            } catch (const Failure& f) {
                                ASSERT_EQ(leg, 0) << a << " " << from.fuel << " per " << b << " " << from.dist
                                                  << " through " << to.fuel << "/" << to.dist
                                                  << " at a density of " << density << ": taken, then refused on leg "
                                                  << leg << ": " << f.text().toStdString();
                                ASSERT_EQ(f.number(), FailureNo::Overflow);
                                ASSERT_TRUE(tripWaypoints == before);
                                ++refused;
                                break;
                            }
                            if (leg == 0)
                                ++taken;
                            tripHeader.fuelUnit = unitSettings.fuelUnit;
                            tripHeader.distUnit = unitSettings.distUnit;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(taken, 1000);
    EXPECT_GT(refused, 100);
}
