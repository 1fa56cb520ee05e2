// Rebuilding the map's leg polylines: fresh legs, kept legs, legs that moved
// to a later slot, and the progress output.
#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/strings.h"
#include "core/trip_legs.h"
#include "trip_positions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace crv;
using crvtest::setTrip;

namespace {

// The polyline a slot must hold for the leg from `from` to `to`.
std::vector<GeoPoint> expectedLeg(GeoPoint from, GeoPoint to)
{
    std::vector<GeoPoint> pts{GeoPoint{}};
    const Track t = computeTrack(from.lon, from.lat, to.lon, to.lat, 3);
    pts.insert(pts.end(), t.points.begin(), t.points.end());
    return pts;
}

// Checks every slot against a fresh computation, except that a slot may hold
// a planted marker point in place of point 2.
void expectLegsMatchTrip(const std::vector<GeoPoint>& positions)
{
    ASSERT_EQ(tripLegs.size(), positions.size() + 1);
    for (size_t i = 2; i <= positions.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        std::vector<GeoPoint> want = expectedLeg(positions[i - 2], positions[i - 1]);
        const PointList& leg = tripLegs[i];
        ASSERT_EQ(leg.count, static_cast<int32_t>(want.size()) - 1);
        ASSERT_EQ(leg.points.size(), want.size());
        if (leg.points[2].lon == 999.0f)
            want[2] = leg.points[2];
        for (size_t p = 1; p < want.size(); ++p)
            EXPECT_EQ(leg.points[p], want[p]) << "point " << p;
    }
}

const GeoPoint marker{999, 999};

// Long legs, so that every polyline has intermediate points.
const GeoPoint A{0, 0}, B{10, 5}, C{20, 0}, D{30, 5}, E{40, 0}, X{15, 20};

}  // namespace

TEST(TripLegs, FreshRebuildComputesEveryLeg)
{
    const std::vector<GeoPoint> trip{A, B, C, D};
    setTrip(trip);
    rebuildTripLegs();
    expectLegsMatchTrip(trip);
    EXPECT_EQ(tripLegs[0].count, 0);
    EXPECT_EQ(tripLegs[1].count, 0);
}

TEST(TripLegs, UnchangedLegsAreKept)
{
    std::vector<GeoPoint> trip{A, B, C, D, E};
    setTrip(trip);
    rebuildTripLegs();
    for (size_t i = 2; i <= 5; ++i)
        tripLegs[i].points[2] = marker;

    // Moving waypoint 3 touches the legs into and out of it only.
    trip[2] = GeoPoint{20, 3};
    setTrip(trip);
    rebuildTripLegs();
    expectLegsMatchTrip(trip);
    EXPECT_EQ(tripLegs[2].points[2], marker);
    EXPECT_NE(tripLegs[3].points[2], marker);
    EXPECT_NE(tripLegs[4].points[2], marker);
    EXPECT_EQ(tripLegs[5].points[2], marker);
}

TEST(TripLegs, InsertedWaypointMovesLaterLegs)
{
    setTrip({A, B, C, D, E});
    rebuildTripLegs();
    tripLegs[2].points[2] = marker;
    tripLegs[4].points[2] = marker;  // the leg C -> D

    const std::vector<GeoPoint> trip{A, B, X, C, D, E};
    setTrip(trip);
    rebuildTripLegs();
    expectLegsMatchTrip(trip);
    EXPECT_EQ(tripLegs[2].points[2], marker);  // A -> B kept
    EXPECT_EQ(tripLegs[5].points[2], marker);  // C -> D copied one slot on
}

TEST(TripLegs, DeletedWaypointAndShorterTrip)
{
    setTrip({A, B, C, D, E});
    rebuildTripLegs();
    const std::vector<GeoPoint> trip{A, C, D};
    setTrip(trip);
    rebuildTripLegs();
    expectLegsMatchTrip(trip);
}

TEST(TripLegs, UnreadableSlotsAreRecomputed)
{
    const std::vector<GeoPoint> trip{A, B, C};
    setTrip(trip);
    rebuildTripLegs();
    tripLegs[2].count = 500;       // beyond its points
    tripLegs[3].points.clear();    // no points at all
    rebuildTripLegs();
    expectLegsMatchTrip(trip);
}

TEST(TripLegs, SamePositionTwiceIsAShortLeg)
{
    setTrip({A, A, B});
    rebuildTripLegs();
    ASSERT_EQ(tripLegs[2].count, 2);
    EXPECT_EQ(tripLegs[2].points[1], A);
    EXPECT_EQ(tripLegs[2].points[2], A);
}

namespace {

struct Recorder {
    int shown = 0, hidden = 0;
    std::vector<int> values;
    std::vector<QString> texts;
    LegRebuildProgress sink()
    {
        return {[this] { ++shown; }, [this](int v) { values.push_back(v); }, [this] { ++hidden; },
                [this](const QString& t) { texts.push_back(t); }};
    }
};

std::vector<GeoPoint> shortLegTrip(int count)
{
    std::vector<GeoPoint> trip;
    for (int i = 0; i < count; ++i)
        trip.push_back({i * 0.01f, 0});
    return trip;
}

}  // namespace

TEST(TripLegs, NoTripTouchesNothing)
{
    tripLegs.resize(4);
    Recorder r;
    rebuildTripLegs(r.sink());
    EXPECT_TRUE(tripLegs.empty());
    EXPECT_EQ(r.shown + r.hidden, 0);
    EXPECT_TRUE(r.texts.empty());
}

TEST(TripLegs, ProgressAsText)
{
    setTrip(shortLegTrip(4));
    Recorder r;
    rebuildTripLegs(r.sink());
    const QString head = resText(3157);
    EXPECT_EQ(head, QStringLiteral("Trip wird neu aufbereitet: "));
    const std::vector<QString> want{head + "50%", head + "75%", head + "100%", QString()};
    EXPECT_EQ(r.texts, want);
    EXPECT_EQ(r.shown, 0);
    EXPECT_EQ(r.hidden, 1);

    // A trip of 300 waypoints still reports in the status text.
    setTrip(shortLegTrip(300));
    Recorder r300;
    rebuildTripLegs(r300.sink());
    EXPECT_EQ(r300.shown, 0);
    ASSERT_GE(r300.texts.size(), 2u);
    EXPECT_EQ(r300.texts[r300.texts.size() - 2], head + "100%");
}

TEST(TripLegs, ProgressInTheBar)
{
    languageOffset = 3000;
    setTrip(shortLegTrip(301));
    Recorder r;
    rebuildTripLegs(r.sink());
    EXPECT_EQ(r.shown, 1);
    EXPECT_EQ(r.hidden, 1);
    ASSERT_FALSE(r.values.empty());
    EXPECT_EQ(r.values.back(), 100);
    EXPECT_TRUE(std::is_sorted(r.values.begin(), r.values.end()));
    ASSERT_GE(r.texts.size(), 2u);
    EXPECT_EQ(r.texts.front(), QStringLiteral("Preparing the Trip: "));
    EXPECT_EQ(r.texts.back(), QString());
}

TEST(TripLegs, TripWithoutLegs)
{
    for (int count : {0, 1}) {
        setTrip(shortLegTrip(count));
        Recorder r;
        rebuildTripLegs(r.sink());
        EXPECT_EQ(tripLegs.size(), static_cast<size_t>(count) + 1);
        EXPECT_EQ(r.hidden, 1);
        EXPECT_EQ(r.texts, std::vector<QString>{QString()});
    }
}
