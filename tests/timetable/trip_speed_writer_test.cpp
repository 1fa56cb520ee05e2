// Taking the timetable's speeds over into the trip: which waypoints get which
// leg's speed, river and sea waypoints of split legs, and what is never
// written (uncomputed legs, values not above 0, the last waypoint).
#include "timetable/trip_speed_writer.h"

#include <gtest/gtest.h>

using namespace crv;

namespace {

std::vector<TripWaypoint> speedWriterTrip(std::initializer_list<int16_t> kinds)
{
    std::vector<TripWaypoint> w(1);
    for (int16_t k : kinds) {
        TripWaypoint p;
        p.kind = k;
        p.speed = 1;
        p.meRate = 0.5f;
        w.push_back(p);
    }
    return w;
}

std::vector<float> speedWriterSpeeds(const std::vector<TripWaypoint>& w)
{
    std::vector<float> s;
    for (size_t j = 1; j < w.size(); ++j)
        s.push_back(w[j].speed);
    return s;
}

std::vector<ScheduleLeg> speedWriterLegs(int ports)
{
    std::vector<ScheduleLeg> legs(size_t(ports) + 1);
    for (int i = 1; i < ports; ++i) {
        legs[size_t(i)].calculated = -1;
        legs[size_t(i)].meanSpeed = float(10 * i);
    }
    legs[size_t(ports)].meanSpeed = 99;   // the last port's record
    return legs;
}

constexpr int16_t P = DestinationPoint, S = SeaWaypoint, F = FairwayWaypoint, W = WarningPoint;

}  // namespace

TEST(TripSpeedWriter, PlainLegsGiveTheirMeanSpeed)
{
    const std::vector<TripWaypoint> trip = speedWriterTrip({P, S, S, P, S, S, P, S});
    const auto out = tripWithTimetableSpeeds(speedWriterLegs(3), 3, trip, 8, false);
    ASSERT_TRUE(out);
    // Ports 1, 4, 7: waypoints 1-3 leg 1, 4-6 leg 2; from the last port on
    // there is no computed leg, and the last waypoint never changes.
    EXPECT_EQ(speedWriterSpeeds(*out), (std::vector<float>{10, 10, 10, 20, 20, 20, 1, 1}));
    EXPECT_EQ(trip[2].speed, 1);   // the argument stays as it was

    // A trip that does not begin at a port: its first port still ends leg 1.
    const auto late = tripWithTimetableSpeeds(speedWriterLegs(3), 3, speedWriterTrip({S, P, S, P, S, P}), 6, false);
    ASSERT_TRUE(late);
    EXPECT_EQ(speedWriterSpeeds(*late), (std::vector<float>{10, 10, 10, 20, 20, 1}));
}

TEST(TripSpeedWriter, WritesOnlyComputedLegsAndSpeedsAboveZero)
{
    std::vector<ScheduleLeg> legs = speedWriterLegs(4);
    legs[2].calculated = 0;
    legs[3].meanSpeed = 0;
    const auto out = tripWithTimetableSpeeds(legs, 4, speedWriterTrip({P, S, P, S, P, S, P}), 7, false);
    ASSERT_TRUE(out);
    EXPECT_EQ(speedWriterSpeeds(*out), (std::vector<float>{10, 10, 1, 1, 1, 1, 1}));

    EXPECT_FALSE(tripWithTimetableSpeeds(legs, 9, speedWriterTrip({P, P}), 2, false));   // count beyond the legs
    EXPECT_FALSE(tripWithTimetableSpeeds(legs, 4, speedWriterTrip({P, P}), 5, false));   // beyond the waypoints
    EXPECT_FALSE(tripWithTimetableSpeeds(legs, 1, speedWriterTrip({P, P}), 2, false));   // no leg
}

TEST(TripSpeedWriter, SplitLegsGiveRiverAndSeaValues)
{
    struct Case {
        const char* what;
        std::initializer_list<int16_t> kinds;
        bool riverToo;
        std::vector<float> speeds;
        std::vector<float> rates;
    } const cases[] = {
        {"river speeds too", {P, F, F, S, S, P, S}, true, {6, 6, 6, 16, 16, 16, 1}, {0.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0.2f, 0.5f}},
        {"river speeds kept", {P, F, F, S, S, P, S}, false, {1, 1, 1, 16, 16, 16, 1}, {0.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0.2f, 0.5f}},
        {"warning point between fairways", {P, F, W, F, S, P, S}, true, {6, 6, 6, 6, 16, 16, 1}, {0.5f, 0.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0.5f}},
        {"warning point at sea", {P, S, W, S, S, P, S}, true, {16, 16, 16, 16, 16, 16, 1}, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScheduleLeg> legs = speedWriterLegs(3);
        legs[1].riverParts = -1;
        legs[1].riverSpeed = 6;
        legs[1].seaSpeed = 16;
        legs[1].seaFuelPerNm = 0.2f;
        legs[2].riverParts = -1;   // split too, but its speeds are 0: nothing written
        const std::vector<TripWaypoint> trip = speedWriterTrip(c.kinds);
        const auto out = tripWithTimetableSpeeds(legs, 3, trip, int(trip.size()) - 1, c.riverToo);
        ASSERT_TRUE(out);
        EXPECT_EQ(speedWriterSpeeds(*out), c.speeds);
        std::vector<float> rates;
        for (size_t j = 1; j < out->size(); ++j)
            rates.push_back((*out)[j].meRate);
        EXPECT_EQ(rates, c.rates);
    }
    // A port that ends a split leg gets its sea values; when the leg departing
    // from it is plain, its speed becomes that leg's mean speed and its rate stays.
    std::vector<ScheduleLeg> legs = speedWriterLegs(3);
    legs[1].riverParts = -1;
    legs[1].seaSpeed = 16;
    legs[1].seaFuelPerNm = 0.2f;
    const auto out = tripWithTimetableSpeeds(legs, 3, speedWriterTrip({P, S, P, S, P}), 5, true);
    ASSERT_TRUE(out);
    EXPECT_EQ((*out)[3].speed, 20);
    EXPECT_FLOAT_EQ((*out)[3].meRate, 0.2f);
}

// The timetable's knots and tonnes per sea mile go into the trip in the
// trip's own units: a trip kept in km/h, kg and km gets 1.852 km/h per knot
// and 1000 / 1.852 kg/km per t/sm, its rate a/b keeping its b.
TEST(TripSpeedWriter, WritesInTheTripsOwnUnits)
{
    struct Case {
        const char* what;
        const char *speed, *dist, *fuel;
        float density;
        double speedFactor, rateFactor;
    } const cases[] = {
        {"kn, sm, t", "kn", "sm", "t", 0.95f, 1, 1},
        {"nm, any case", "KN", "nm", "T", 0.95f, 1, 1},
        {"km/h, km, kg", "km/h", "km", "kg", 0.95f, 1.852, 1000 / 1.852},
        {"kn, km, m3", "kn", "km", "m3", 0.8f, 1, 1 / 0.8 / 1.852},
        {"km/h, sm, l", "km/h", "sm", "l", 0.8f, 1.852, 1000 / 0.8},
        // Units the build could not convert either: counted as kn, sm, t.
        {"unknown units", "mph", "mi", "gal", 0.95f, 1, 1},
        {"a volume without density", "kn", "sm", "m3", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentHeader h;
        h.speedUnit = QString::fromLatin1(c.speed);
        h.distUnit = QString::fromLatin1(c.dist);
        h.fuelUnit = QString::fromLatin1(c.fuel);
        h.density = c.density;
        const TripUnitFactors f = tripUnitFactors(h);
        EXPECT_NEAR(f.speed, c.speedFactor, 1e-5 * c.speedFactor);
        EXPECT_NEAR(f.rate, c.rateFactor, 1e-4 * c.rateFactor);

        std::vector<ScheduleLeg> legs = speedWriterLegs(3);   // plain leg 1 at 10 kn
        legs[2].riverParts = -1;                               // split leg 2: 16 kn, 0.2 t/sm at sea
        legs[2].seaSpeed = 16;
        legs[2].seaFuelPerNm = 0.2f;
        std::vector<TripWaypoint> trip = speedWriterTrip({P, S, P, S, P});
        trip[4].rateDist = 10;
        const auto out = tripWithTimetableSpeeds(legs, 3, trip, 5, false, f);
        ASSERT_TRUE(out);
        EXPECT_NEAR((*out)[2].speed, 10 * c.speedFactor, 1e-4 * c.speedFactor);
        EXPECT_NEAR((*out)[4].speed, 16 * c.speedFactor, 1e-4 * c.speedFactor);
        EXPECT_NEAR((*out)[4].meRate / (*out)[4].rateDist, 0.2 * c.rateFactor, 1e-4 * c.rateFactor);
        EXPECT_EQ((*out)[4].rateDist, 10);
    }
    // A figure that would not fit a float is left as it was.
    std::vector<ScheduleLeg> legs = speedWriterLegs(2);
    legs[1].meanSpeed = 3e38f;
    const auto out = tripWithTimetableSpeeds(legs, 2, speedWriterTrip({P, S, P}), 3, false, {1.852, 1});
    ASSERT_TRUE(out);
    EXPECT_EQ((*out)[1].speed, 1);
}
