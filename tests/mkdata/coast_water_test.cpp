// The data tool's test of water and land by the nearest shore: a point far
// out at sea is on the water however far the nearest shore lies (an
// offshore terminal 150 km out), and one deep inland is far from it.
#include "coast_water.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace mkdata;

TEST(CoastWater, TheNearestShoreTellsTheSideAtAnyDistance)
{
    // A continent 20 degrees square (0 to 20 E, 0 to 20 N) with a lake of
    // 2 degrees in its middle, in the sea.
    ShorePolygon land, lake;
    land.level = 1;
    land.ring = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    lake.level = 2;
    lake.ring = {{9, 9}, {11, 9}, {11, 11}, {9, 11}};
    const std::vector<ShorePolygon> polygons = {land, lake};
    const CoastWater water(polygons);
    const struct {
        const char* what;
        double lon, lat;
        double km;  // to the water; inf: farther than the reach of 3 km
    } cases[] = {
        {"at sea 150 km off the coast", -1.35, 10, 0},
        {"at sea 1000 km off the coast", 29, 10, 0},
        {"in the lake, 100 km from its shore", 10, 10, 0},
        {"on land 2 km from the coast", 0.018264, 10, 2},
        {"on land 300 km from the coast and the lake", 3, 3, INFINITY},
        {"on land 5 km from the coast", 0.045, 10, INFINITY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double km = water.kmToWater({c.lon, c.lat}, 3);
        if (std::isinf(c.km))
            EXPECT_TRUE(std::isinf(km)) << km;
        else
            EXPECT_NEAR(km, c.km, 0.01);
    }
}
