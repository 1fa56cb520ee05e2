// The lakes on the ship canals' and channels' ways, drawn at every scale
// with them, and the lines of the largest rivers that run beside a way
// into land, drawn so only between the places they come by it.
#include "coast_water.h"
#include "gshhg_bins.h"
#include "ship_canals.h"
#include "shorelines.h"
#include "way_lakes.h"

#include "map/flat_renderer.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace mkdata;

namespace {

// Land east of 10 E (9 N to 12 N), the sea west of it.
ShorePolygon wayFixtureLand()
{
    ShorePolygon land;
    land.level = 1;
    land.ring = {{10, 9}, {12, 9}, {12, 12}, {10, 12}};
    return land;
}

ShorePolygon wayFixtureLake(int level, double west, double south, double size)
{
    ShorePolygon lake;
    lake.level = level;
    lake.ring = {{west, south}, {west + size, south}, {west + size, south + size}, {west, south + size}};
    return lake;
}

constexpr double wayKmPerLon = 111.2 * 0.9848;  // at 10 N

}  // namespace

// A lake is drawn with the ways that run into it, through it or within
// half a kilometre of it; one farther off, or an island, is not.
TEST(WayLakes, ALakeAWayRunsIntoThroughOrByIsDrawnAtEveryScale)
{
    // Lakes of 0.05 degree by 10 N, 11 E.
    const double w = 11.0;
    const struct {
        const char* what;
        std::vector<LonLat> way;
        bool joined;
    } cases[] = {
        {"ending in it", {{10.5, 10.02}, {11.02, 10.02}}, true},
        {"running through it", {{10.5, 10.02}, {11.5, 10.02}}, true},
        {"ending 300 m short of its shore", {{10.5, 10.02}, {w - 0.3 / wayKmPerLon, 10.02}}, true},
        {"ending 800 m short of its shore", {{10.5, 10.02}, {w - 0.8 / wayKmPerLon, 10.02}}, false},
        {"passing 2 km south of it", {{10.5, 10.0 - 2 / 111.2}, {11.5, 10.0 - 2 / 111.2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ShorePolygon> polygons = {wayFixtureLand(), wayFixtureLake(2, w, 10.0, 0.05),
                                                    wayFixtureLake(3, w + 0.01, 10.01, 0.005)};
        const CoastWater coast(polygons);
        const std::vector<bool> lakes = lakesOnShipWays(polygons, coast, {c.way});
        ASSERT_EQ(lakes.size(), polygons.size());
        EXPECT_FALSE(lakes[0]) << "the land";
        EXPECT_EQ(lakes[1], c.joined) << "the lake";
        EXPECT_FALSE(lakes[2]) << "the island in it";
    }
    // Its shore then counts points enough for the smallest scale, keeping
    // every point it had, in order.
    const std::vector<LonLat> ring = wayFixtureLake(2, w, 10.0, 0.05).ring;
    ASSERT_FALSE(crv::innerWaterPartShown(int64_t(ring.size()), 1));
    const std::vector<LonLat> drawn = ringDrawnAtEveryScale(ring);
    EXPECT_TRUE(crv::innerWaterPartShown(int64_t(drawn.size()), 1)) << drawn.size() << " points";
    size_t next = 0;
    for (const LonLat& p : drawn)
        if (next < ring.size() && p.lon == ring[next].lon && p.lat == ring[next].lat)
            ++next;
    EXPECT_EQ(next, ring.size());
}

// A channel from the sea along 10.5 N to its harbour at 10.4 E. A line of
// the largest rivers beside it, from an inland source past the harbour,
// 2 km off the channel between, by the channel again near its mouth and on
// 5 km south into land (the Sacramento's past the Port of West Sacramento
// and below Rio Vista), stays one only between the two places; what leads
// to the water on its own, ends at the way or comes by it at one place
// keeps its level.
TEST(WayLakes, ALargestRiverBesideAWayStaysOneOnlyBetweenTheWaysPlaces)
{
    const std::vector<ShorePolygon> polygons = {wayFixtureLand()};
    const CoastWater coast(polygons);
    const std::vector<bool> water = shoresOfWaterDrawnAtEveryScale(polygons, coast, {});
    const std::vector<std::vector<LonLat>> ways = {{{9.99, 10.5}, {10.4, 10.5}}};
    const LonLat source{10.6, 10.8}, byHead{10.4, 10.503}, between{10.2, 10.52}, byMouth{10.05, 10.503},
        stubEnd{10.05, 10.45}, atTheSea{10 - 0.3 / wayKmPerLon, 10.45};
    const struct {
        const char* what;
        std::vector<LonLat> line;
        std::vector<LonLat> lowered;  // the points drawn as a lesser river only
    } cases[] = {
        {"beside the way into land", {source, byHead, between, byMouth, stubEnd}, {source, stubEnd}},
        {"beside the way into the sea", {source, byHead, between, byMouth, stubEnd, atTheSea}, {}},
        {"ending at the way", {source, byHead}, {}},
        {"crossing the way at one place", {{10.2, 10.8}, {10.2, 10.2}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BinnedFile rivers;
        BinSegment seg;
        seg.level = 1;
        seg.points = c.line;
        rivers.segments.push_back(seg);
        const QStringList said = lowerDryLargestRivers(ways, water, coast, rivers);
        EXPECT_EQ(said.size(), c.lowered.empty() ? 0 : 1) << said.join('\n').toStdString();
        // The line keeps its course, its points shared where it is cut.
        std::vector<LonLat> course;
        for (const BinSegment& s : rivers.segments)
            for (const LonLat& p : s.points)
                if (course.empty() || course.back().lon != p.lon || course.back().lat != p.lat)
                    course.push_back(p);
        ASSERT_EQ(course.size(), c.line.size());
        for (const LonLat& p : c.line) {
            int best = 9;
            for (const BinSegment& s : rivers.segments)
                if (std::any_of(s.points.begin(), s.points.end(), [&](LonLat q) { return q.lon == p.lon && q.lat == p.lat; }))
                    best = std::min(best, s.level);
            const bool lowered = std::any_of(c.lowered.begin(), c.lowered.end(),
                                             [&](LonLat q) { return q.lon == p.lon && q.lat == p.lat; });
            EXPECT_EQ(best, lowered ? 2 : 1) << p.lon << " E " << p.lat << " N";
        }
    }
}
