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
