// Great-circle distance and track points, checked against GeographicLib on a
// sphere (east-positive longitudes there, west-positive here).
#include "core/shared_geometry.h"
#include "core/module1.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace crv;

namespace {

const GeographicLib::Geodesic& sphere()
{
    static const GeographicLib::Geodesic g(6371000, 0);
    return g;
}

// Arc between two positions in degrees, by GeographicLib.
double oracleArc(double lonW1, double lat1, double lonW2, double lat2)
{
    double s12 = 0;
    return sphere().Inverse(lat1, -lonW1, lat2, -lonW2, s12);
}

struct Leg {
    const char* name;
    float lon1, lat1, lon2, lat2;
};

// West-positive longitudes.
const Leg legs[] = {
    {"short", -5.0f, 50.0f, -5.3f, 50.2f},
    {"worked example", 10.0f, 50.0f, -20.0f, 40.0f},
    {"New York to Tokyo", 74.0f, 40.7f, -139.7f, 35.7f},
    {"meridian north", -10.0f, 10.0f, -10.0f, 60.0f},
    {"meridian across the equator", 30.0f, -40.0f, 30.0f, 20.0f},
    {"Greenwich meridian", 0.0f, 40.0f, 0.0f, 55.0f},
    {"equator", 20.0f, 0.0f, -40.0f, 0.0f},
    {"across the date line", -170.0f, 30.0f, 170.0f, 35.0f},
    {"across the date line southwards", -175.0f, 10.0f, 178.0f, -10.0f},
    {"near the north pole", 0.0f, 85.0f, 120.0f, 87.0f},
    {"over the north pole", -30.0f, 80.0f, 150.0f, 80.0f},
    {"near the south pole", 10.0f, -88.0f, -100.0f, -85.0f},
    {"from the north pole", 0.0f, 90.0f, 45.0f, 30.0f},
    {"nearly antipodal", 0.0f, 10.0f, -179.5f, -9.7f},
};

}  // namespace

TEST(GreatCircle, DistanceAgreesWithGeographicLib)
{
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        const double oracle = oracleArc(leg.lon1, leg.lat1, leg.lon2, leg.lat2) * std::numbers::pi / 180;
        const double ours = getDistance(leg.lon1, leg.lat1, leg.lon2, leg.lat2) / seaMilesPerRadian();
        EXPECT_NEAR(ours, oracle, 1e-4 * oracle);
        // Symmetric in its two positions.
        EXPECT_EQ(getDistance(leg.lon1, leg.lat1, leg.lon2, leg.lat2),
                  getDistance(leg.lon2, leg.lat2, leg.lon1, leg.lat1));
    }
}

TEST(GreatCircle, DistanceFixedValues)
{
    // One degree of arc is 60.0425 sm on the program's sphere.
    EXPECT_EQ(getDistance(0, 0, 0, 1), static_cast<float>(111.19878382220553 / 1.852));
    EXPECT_FLOAT_EQ(getDistance(-179.5f, 0, 179.5f, 0), static_cast<float>(111.19878382220553 / 1.852));
    // Antipodal positions are half the circumference apart.
    EXPECT_FLOAT_EQ(getDistance(0, 0, 180, 0), static_cast<float>(std::numbers::pi * seaMilesPerRadian()));
    EXPECT_FLOAT_EQ(getDistance(45, 90, 10, -90), static_cast<float>(std::numbers::pi * seaMilesPerRadian()));
    // Unusable input gives 0.
    EXPECT_EQ(getDistance(NAN, 0, 1, 1), 0.0f);
    EXPECT_EQ(getDistance(0, INFINITY, 1, 1), 0.0f);
}

TEST(GreatCircle, IdenticalPositionsAreZeroApart)
{
    const GeoPoint positions[] = {{0, 0}, {-10, 54}, {123.456f, -33.3f}, {180, 0}, {-179.99f, 12},
                                  {0, 90}, {77, -90}, {10, 89.9999f}};
    for (const GeoPoint& p : positions) {
        SCOPED_TRACE(testing::Message() << p.lon << ", " << p.lat);
        EXPECT_EQ(getDistance(p.lon, p.lat, p.lon, p.lat), 0.0f);
    }
    // Any longitude names the same pole.
    EXPECT_NEAR(getDistance(0, 90, 135, 90), 0.0f, 1e-6);
    EXPECT_NEAR(getDistance(180, 0, -180, 0), 0.0f, 1e-6);
}

TEST(GreatCircle, AWalkGivesEachDistanceAsTheTwoPositionsDo)
{
    // Short and long steps, the 180th meridian, a pole, a repeat, antipodes
    // and unusable positions in the row.
    const GeoPoint row[] = {{-9.97f, 53.55f}, {-9.9701f, 53.5501f}, {4.4f, 51.9f}, {179.9f, 0}, {-179.9f, 0.1f},
                            {-179.9f, 0.1f}, {0, 90}, {45, -10}, {-135, 10}, {NAN, 1}, {1, 1}, {2, INFINITY},
                            {3, 2}, {-103.8f, 1.3f}};
    DistanceWalk walk;
    EXPECT_EQ(walk.to(row[0].lon, row[0].lat), 0.0f);
    for (size_t i = 1; i < std::size(row); ++i) {
        SCOPED_TRACE(testing::Message() << "position " << i);
        EXPECT_EQ(walk.to(row[i].lon, row[i].lat), getDistance(row[i - 1].lon, row[i - 1].lat, row[i].lon, row[i].lat));
    }
}

TEST(GreatCircle, KeepEveryStep)
{
    struct Case { float dsm; int k; };
    const Case cases[] = {
        {3, 30}, {4, 40}, {999, 1}, {1, 10}, {0.15f, 2}, {0.25f, 2},
        // Densities that round to 0 keep every step.
        {0.04f, 1}, {0.05f, 1}, {0, 1}, {-5, 1}, {NAN, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepEveryStep(c.dsm), c.k) << "dsm " << c.dsm;
}

// Every track runs along the great circle: start and end exact, the kept
// points k arc minutes apart, all of them strictly before the end, and the end
// at most two spacings after the last kept point.
TEST(GreatCircle, TrackPointsLieOnTheGreatCircle)
{
    for (float dsm : {999.0f, 3.0f, 4.0f}) {
        const int k = keepEveryStep(dsm);
        for (const Leg& leg : legs) {
            SCOPED_TRACE(testing::Message() << leg.name << ", dsm " << dsm);
            const Track track = computeTrack(leg.lon1, leg.lat1, leg.lon2, leg.lat2, dsm);
            const auto& pts = track.points;
            ASSERT_GE(pts.size(), 2u);
            EXPECT_EQ(pts.front(), (GeoPoint{leg.lon1, leg.lat1}));
            EXPECT_EQ(pts.back(), (GeoPoint{leg.lon2, leg.lat2}));

            const double legArc = oracleArc(leg.lon1, leg.lat1, leg.lon2, leg.lat2);
            const GeographicLib::GeodesicLine line =
                sphere().InverseLine(leg.lat1, -leg.lon1, leg.lat2, -leg.lon2);
            const double tolerance = std::max(1e-4 * legArc, 2e-5);  // degrees of arc
            const size_t inner = pts.size() - 2;
            for (size_t j = 1; j <= inner; ++j) {
                const double arc = j * k / 60.0;
                double lat = 0, lonE = 0;
                line.ArcPosition(arc, lat, lonE);
                EXPECT_LT(oracleArc(pts[j].lon, pts[j].lat, -lonE, lat), tolerance) << "point " << j;
                EXPECT_GE(pts[j].lon, -180.0f);
                EXPECT_LE(pts[j].lon, 180.0f);
            }
            const double lastArc = inner * k / 60.0;
            EXPECT_LT(lastArc, legArc);
            EXPECT_LE(legArc - lastArc, 2.0 * k / 60.0 + 1e-9);
            if (legArc > 2.0 * k / 60.0 + 1e-6) {
                EXPECT_GT(inner, 0u);  // long enough to keep intermediate points
            }
        }
    }
}

TEST(GreatCircle, DensityBelowOneStepKeepsEveryStep)
{
    const Track fine = computeTrack(10, 50, -20, 40, 0.04f);
    const Track every = computeTrack(10, 50, -20, 40, everyArcMinute);
    ASSERT_GT(every.points.size(), 1000u);
    EXPECT_EQ(fine.points, every.points);
}

TEST(GreatCircle, StepCountOfTheWorkedLeg)
{
    const Track track = computeTrack(10, 50, -20, 40, 3);
    EXPECT_EQ(track.steps, 1396);
    // Start, a point every 30 arc minutes, the end.
    EXPECT_EQ(track.points.size(), 47u);
}

TEST(GreatCircle, ShortLegsAreNotStepped)
{
    for (float dsm : {3.0f, 4.0f, 0.5f}) {
        const Track track = computeTrack(-5, 50, -5.19f, 50.19f, dsm);
        ASSERT_EQ(track.points.size(), 2u);
        EXPECT_EQ(track.steps, 0);
        EXPECT_EQ(track.points[1], (GeoPoint{-5.19f, 50.19f}));
    }
    // Every arc minute is wanted with 999, also on a short leg.
    EXPECT_GT(computeTrack(-5, 50, -5.19f, 50.19f, 999).points.size(), 2u);
    // The short-leg test does not wrap longitudes: 0.2 degree across the 180th
    // meridian is stepped.
    EXPECT_GT(computeTrack(179.9f, 0, -179.9f, 0, 0.1f).points.size(), 2u);
}

TEST(GreatCircle, IdenticalPositionsGiveStartAndEnd)
{
    for (float dsm : {3.0f, 999.0f}) {
        const Track track = computeTrack(12.5f, -40, 12.5f, -40, dsm);
        ASSERT_EQ(track.points.size(), 2u);
        EXPECT_EQ(track.points[0], track.points[1]);
    }
}

TEST(GreatCircle, EquatorLegAcrossThe180thMeridian)
{
    // From 170 W to 170 E the short way: half a degree between kept points,
    // from 170 up to 180, then from just above -180 up to -170.
    const Track track = computeTrack(170, 0, -170, 0, 3);
    const auto& pts = track.points;
    ASSERT_GT(pts.size(), 10u);
    double previous = 170;
    for (size_t j = 1; j + 1 < pts.size(); ++j) {
        double unwrapped = pts[j].lon < 0 ? pts[j].lon + 360.0 : pts[j].lon;
        EXPECT_NEAR(unwrapped - previous, 0.5, 1e-4) << "point " << j;
        EXPECT_NEAR(pts[j].lat, 0.0f, 1e-5);
        previous = unwrapped;
    }
    EXPECT_GT(previous, 189.0);
}

TEST(GreatCircle, MeridianLegIsStepped)
{
    const Track track = computeTrack(0, 10, 0, 20, 3);
    ASSERT_EQ(track.points.size(), 21u);
    for (size_t j = 1; j + 1 < track.points.size(); ++j) {
        EXPECT_EQ(track.points[j].lon, 0.0f);
        EXPECT_NEAR(track.points[j].lat, 10 + j * 0.5, 1e-5);
    }
}

TEST(GreatCircle, UnusableInputGivesStartAndEnd)
{
    const Track track = computeTrack(NAN, 10, 20, INFINITY, 3);
    EXPECT_EQ(track.points.size(), 2u);
}

TEST(GreatCircle, GetWayFillsTheSharedTrack)
{
    trackPoints.assign(500, GeoPoint{7, 7});
    getWay(10, 50, -20, 40, 3);
    const Track track = computeTrack(10, 50, -20, 40, 3);
    ASSERT_EQ(trackPointCount, static_cast<int16_t>(track.points.size()));
    ASSERT_GT(trackPoints.size(), static_cast<size_t>(trackPointCount));
    EXPECT_EQ(trackPoints[0], GeoPoint{});
    for (int i = 1; i <= trackPointCount; ++i)
        EXPECT_EQ(trackPoints[i], track.points[i - 1]);
    for (size_t i = trackPointCount + 1; i < trackPoints.size(); ++i)
        EXPECT_EQ(trackPoints[i], GeoPoint{}) << i;

    // A short leg: two points in an array of eleven.
    getWay(1, 1, 1.1f, 1.1f, 4);
    EXPECT_EQ(trackPointCount, 2);
    EXPECT_EQ(trackPoints.size(), 11u);
    EXPECT_EQ(trackPoints[2], (GeoPoint{1.1f, 1.1f}));
}
