// Where the globe is placed to show a trip in a window: its middle in the
// window's middle, turned to the trip only where the trip is not in view
// so, made smaller only where the trip still reaches past the window.
#include "map/globe_geometry.h"
#include "map/globe_placement.h"
#include "map/map_projection.h"

#include <gtest/gtest.h>
#include <vector>

using namespace crv;

namespace {

MapView placementGlobeFacing(float lon, float lat, int32_t radius, int cx, int cy)
{
    MapView v;
    v.globeRadius = radius;
    centreGlobeView(v, lon, lat, 2 * cx, 2 * cy);
    v.globeMatrix = globeRotation(v.globeAngleX, v.globeAngleY, v.globeAngleZ);
    return v;
}

// Longitudes west positive.
const std::vector<GeoPoint> placementBalticTrip = {{-18.65f, 54.40f}, {-18.07f, 59.33f}, {-22.27f, 60.45f}, {-22.15f, 65.58f}};
// From Fiji across the date line to Samoa and Tahiti.
const std::vector<GeoPoint> placementDateLineTrip = {{-178.4f, -18.1f}, {171.8f, -13.8f}, {149.6f, -17.5f}};
// From Rotterdam to Shanghai: a third of the world.
const std::vector<GeoPoint> placementLongTrip = {{-4.1f, 51.9f}, {-32.f, 31.f}, {-72.9f, 19.f}, {-103.8f, 1.3f}, {-121.5f, 31.2f}};

}  // namespace

TEST(GlobePlacement, TheGlobeComesIntoTheMiddleTurnedAndSizedOnlyWhereTheTripAsksForIt)
{
    const struct {
        const char* name;
        MapView view;
        std::vector<GeoPoint> trip;
        int w, h;
        bool turned;  // the angles change
        bool smaller; // the radius changes
    } cases[] = {
        {"a trip in view, the globe off the window's corner", placementGlobeFacing(-21, 60, 300, -150, -100), placementBalticTrip, 1200,
         800, false, false},
        {"a trip on the far side", placementGlobeFacing(150, -20, 300, 400, 300), placementBalticTrip, 1200, 800, true, false},
        {"a trip across the date line on the far side", placementGlobeFacing(0, 50, 300, 400, 300), placementDateLineTrip, 1200, 800,
         true, false},
        {"a trip wider than a narrow window", placementGlobeFacing(-60, 30, 900, 400, 300), placementLongTrip, 300, 800, true, true},
        // (The middle of an odd width is a whole pixel off the window's.)
        {"a trip wider than a narrow window of an odd width", placementGlobeFacing(-60, 30, 900, 400, 300), placementLongTrip,
         227, 801, true, true},
        {"a trip across the Atlantic in a narrow window of an odd width", placementGlobeFacing(41, 41, 300, 400, 300),
         {{9.14f, 38.72f}, {25.67f, 37.74f}, {63.57f, 44.65f}, {74.f, 40.7f}}, 227, 884, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapView v = c.view;
        placeGlobeFor(v, c.trip, c.w, c.h);
        EXPECT_NEAR(v.globeCenterX, c.w / 2.0, 0.5);
        EXPECT_NEAR(v.globeCenterY, c.h / 2.0, 0.5);
        EXPECT_TRUE(globeShowsAll(v, c.trip, c.w, c.h)) << "the trip in view";
        EXPECT_EQ(v.globeAngleX != c.view.globeAngleX || v.globeAngleZ != c.view.globeAngleZ, c.turned);
        EXPECT_EQ(v.globeRadius < c.view.globeRadius, c.smaller) << v.globeRadius;
        EXPECT_LE(v.globeRadius, c.view.globeRadius);
        if (c.smaller) {
            // No smaller than the trip needs: one pixel more and it reaches
            // past the window.
            MapView larger = v;
            larger.globeRadius += 2;
            EXPECT_FALSE(globeShowsAll(larger, c.trip, c.w, c.h));
        }
    }
}

TEST(GlobePlacement, NoTripOrNoRoomLeavesTheTurnAndSize)
{
    const MapView before = placementGlobeFacing(150, -20, 300, 400, 300);
    MapView v = before;
    placeGlobeFor(v, {}, 1000, 600);
    EXPECT_EQ(v.globeCenterX, 500);
    EXPECT_EQ(v.globeCenterY, 300);
    EXPECT_EQ(v.globeAngleZ, before.globeAngleZ);
    EXPECT_EQ(v.globeRadius, before.globeRadius);
    // A window without room (minimised) keeps the whole view.
    v = before;
    placeGlobeFor(v, placementBalticTrip, 0, 0);
    EXPECT_EQ(v, before);
}

TEST(GlobePlacement, WithNothingToShowTheGlobeStandsWholeInTheMiddleAsLargeAsWantedWhereItFits)
{
    // The settings' globe of radius 250 about (400, 300), kept for another
    // window.
    const MapView kept = placementGlobeFacing(-10, 50, 250, 400, 300);
    EXPECT_FALSE(globeStandsWhole(kept, 1600, 428)) << "cut at the bottom of a short window";
    EXPECT_TRUE(globeStandsWhole(kept, 800, 600));
    const struct {
        const char* name;
        int w, h;
        int32_t wanted;
        int32_t radius;
        int32_t cx, cy;
    } cases[] = {
        {"a short window", 1600, 428, 250, 206, 800, 214},
        {"a window with room", 1600, 912, 250, 250, 800, 456},
        {"a narrow window of an odd width", 211, 884, 250, 97, 106, 442},
        {"a window as high as the globe's margins", 100, 16, 250, 1, 50, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapView v = kept;
        placeWholeGlobe(v, c.w, c.h, c.wanted);
        EXPECT_EQ(v.globeRadius, c.radius);
        EXPECT_EQ(v.globeCenterX, c.cx);
        EXPECT_EQ(v.globeCenterY, c.cy);
        EXPECT_TRUE(globeStandsWhole(v, c.w, c.h));
        EXPECT_EQ(v.globeAngleZ, kept.globeAngleZ) << "the turn kept";
    }
    // A window without room (minimised) keeps the whole view.
    MapView v = kept;
    placeWholeGlobe(v, 0, 0, 250);
    EXPECT_EQ(v, kept);
}
