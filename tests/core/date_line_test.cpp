// Date-line crossings of a leg: the side test against the date-line polyline,
// the crossings along a track and the two queries of the timetable.
#include "core/shared_geometry.h"
#include "core/module1.h"
#include "core/trip_legs.h"
#include "trip_positions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace crv;
using crvtest::setTrip;

namespace {

// The 180th meridian from pole to pole.
const std::vector<GeoPoint> meridianLine{{180, 90}, {180, -90}};

// Follows 180 in the north, then bends to 170 E (program -170) south of 50 N.
const std::vector<GeoPoint> bentLine{{180, 90}, {180, 60}, {-170, 50}, {-170, -90}};

std::vector<DateLineCrossing> crossingsOf(float lon1, float lat1, float lon2, float lat2,
                                          const std::vector<GeoPoint>& line)
{
    return findDateLineCrossings(computeTrack(lon1, lat1, lon2, lat2, everyArcMinute).points, line);
}

}  // namespace

TEST(DateLine, SidesOfTheBuiltInLine)
{
    struct Place { const char* name; GeoPoint p; bool west; };
    const Place places[] = {
        {"Tokyo", {-139.7f, 35.7f}, true},
        {"Auckland", {-174.8f, -36.8f}, true},
        {"Apia", {171.8f, -13.8f}, true},
        {"Kiritimati", {157.4f, 1.9f}, true},
        {"Petropavlovsk", {-158.6f, 53.0f}, true},
        {"Berlin", {-13.4f, 52.5f}, true},
        {"Honolulu", {157.8f, 21.3f}, false},
        {"Pago Pago", {170.7f, -14.3f}, false},
        {"Anchorage", {149.9f, 61.2f}, false},
        {"Attu", {-173.0f, 52.9f}, false},
        {"Rarotonga", {159.8f, -21.2f}, false},
        {"London", {0.1f, 51.5f}, false},
    };
    std::vector<GeoPoint> reversed = defaultDateLine();
    std::reverse(reversed.begin(), reversed.end());
    for (const Place& pl : places) {
        EXPECT_EQ(isWestOfDateLine(pl.p, defaultDateLine()), pl.west) << pl.name;
        // The order of the vertices does not matter.
        EXPECT_EQ(isWestOfDateLine(pl.p, reversed), pl.west) << pl.name << " (line south to north)";
    }
}

TEST(DateLine, BuiltInLineIsUsedUntilTheMapDataLoads)
{
    ASSERT_TRUE(dateLine.empty());
    EXPECT_EQ(&activeDateLine(), &defaultDateLine());
    dateLine = meridianLine;
    EXPECT_EQ(activeDateLine(), meridianLine);
}

TEST(DateLine, CrossingsAlongATrack)
{
    struct Case {
        const char* name;
        GeoPoint from, to;
        const std::vector<GeoPoint>* line;
        std::vector<int> directions;
    };
    const Case cases[] = {
        {"170 E to 170 W", {-170, 30}, {170, 30}, &meridianLine, {+1}},
        {"170 W to 170 E", {170, 30}, {-170, 30}, &meridianLine, {-1}},
        {"170 E to 170 W, built-in line", {-170, 30}, {170, 30}, &defaultDateLine(), {+1}},
        {"170 W to 170 E in the south, built-in line", {170, -30}, {-170, -30}, &defaultDateLine(), {-1}},
        // Into the bulge of the line around Kiribati and out again.
        {"out and back", {160, 20}, {160, -20}, &defaultDateLine(), {-1, +1}},
        {"out and back, reversed", {160, -20}, {160, 20}, &defaultDateLine(), {-1, +1}},
        // Passing Greenwich is no crossing of the date line.
        {"Greenwich and the date line", {5, 60}, {-172, 45}, &bentLine, {+1}},
        {"Greenwich only", {10, 50}, {-20, 40}, &defaultDateLine(), {}},
        {"near but not across, west side", {-165, 30}, {-179.5f, 10}, &defaultDateLine(), {}},
        {"near but not across, east side", {175, 20}, {179.5f, 30}, &defaultDateLine(), {}},
        {"along the line", {180, 20}, {180, 40}, &meridianLine, {}},
        // A pole is on neither side of the line, whatever longitude it carries.
        {"from the north pole to Tokyo", {180, 90}, {-139.7f, 35.7f}, &defaultDateLine(), {}},
        {"from the north pole to Honolulu", {-170, 90}, {157.8f, 21.3f}, &defaultDateLine(), {}},
        {"to the south pole", {-170, -60}, {170, -90}, &meridianLine, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Track track = computeTrack(c.from.lon, c.from.lat, c.to.lon, c.to.lat, everyArcMinute);
        const auto found = findDateLineCrossings(track.points, *c.line);
        ASSERT_EQ(found.size(), c.directions.size());
        int lastPosition = 1;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].direction, c.directions[i]);
            // The crossing lies between the track point before and the one named.
            ASSERT_GE(found[i].position, 2);
            ASSERT_LE(found[i].position, static_cast<int>(track.points.size()));
            const GeoPoint before = track.points[found[i].position - 2];
            const GeoPoint after = track.points[found[i].position - 1];
            EXPECT_EQ(isWestOfDateLine(before, *c.line), c.directions[i] > 0);
            EXPECT_EQ(isWestOfDateLine(after, *c.line), c.directions[i] < 0);
            EXPECT_GT(found[i].position, lastPosition);
            lastPosition = found[i].position;
        }
    }
}

TEST(DateLine, CrossingPositionOnTheMeridian)
{
    // Along the equator from 179 E to 179 W: 120 arc minutes, the line after 60.
    const auto found = crossingsOf(-179, 0, 179, 0, meridianLine);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].position, 62, 1);
}

TEST(DateLine, QuickTest)
{
    setTrip({{-10, 50}, {-30, 40}, {-170, 30}, {170, 30}, {150, 20}});
    rebuildTripLegs();
    EXPECT_FALSE(getDatOver(1));   // Europe
    EXPECT_TRUE(getDatOver(2));    // reaches 170 E
    EXPECT_TRUE(getDatOver(3));    // across the line
    EXPECT_TRUE(getDatOver(4));    // from 170 W
    EXPECT_FALSE(getDatOver(5));   // no leg after the last waypoint
    EXPECT_FALSE(getDatOver(0));   // no leg before the first
    EXPECT_FALSE(getDatOver(-3));

    // A polyline that cannot be read sends the caller to the exact test.
    tripLegs[2].count = 50;
    EXPECT_TRUE(getDatOver(1));
    tripLegs.resize(3);
    EXPECT_TRUE(getDatOver(3));
}

TEST(DateLine, CrossingsOfATripLeg)
{
    dateLine = meridianLine;
    setTrip({{-170, 30}, {170, 30}, {-170, 35}, {-150, 20}});

    getDatOverInSM(1);
    ASSERT_EQ(trackPointCount, 0);
    ASSERT_EQ(trackPoints.size(), 1u);
    EXPECT_EQ(trackPoints[0].lat, 1.0f);
    EXPECT_EQ(trackPoints[0].lon,
              static_cast<float>(crossingsOf(-170, 30, 170, 30, meridianLine)[0].position));

    getDatOverInSM(2);
    ASSERT_EQ(trackPointCount, 0);
    EXPECT_EQ(trackPoints[0].lat, -1.0f);

    getDatOverInSM(3);  // stays on the west side
    EXPECT_EQ(trackPointCount, -1);

    getDatOverInSM(4);  // no such leg
    EXPECT_EQ(trackPointCount, -1);
    getDatOverInSM(0);
    EXPECT_EQ(trackPointCount, -1);
}

TEST(DateLine, TwoCrossingsOfOneLeg)
{
    setTrip({{160, 20}, {160, -20}});
    getDatOverInSM(1);
    ASSERT_EQ(trackPointCount, 1);
    EXPECT_EQ(trackPoints[0].lat, -1.0f);
    EXPECT_EQ(trackPoints[1].lat, 1.0f);
    EXPECT_LT(trackPoints[0].lon, trackPoints[1].lon);
}

TEST(DateLine, TooShortALineDecidesNothing)
{
    EXPECT_FALSE(isWestOfDateLine({-170, 0}, {}));
    EXPECT_FALSE(isWestOfDateLine({-170, 0}, {{180, 0}}));
    EXPECT_TRUE(crossingsOf(-170, 30, 170, 30, {}).empty());
    EXPECT_TRUE(findDateLineCrossings({}, meridianLine).empty());
}
