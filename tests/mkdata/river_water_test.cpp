// The data tool's ship channels and the way from a river harbour along the
// drawn lines to open water: the channel table's reader, which water counts
// as open (the sea, an estuary held as lakes of the river, a lake the sea
// reaches over drawn water), and the walk along lines that join within the
// reach of each other.
#include "channels.h"
#include "coast_water.h"
#include "river_lines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>

using namespace mkdata;

namespace {

QString writeChannelTable(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("channels.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// A continent from 0 to 2 E and 50 to 52 N in the sea, with a lake of the
// river at its western shore (an estuary the coast data holds as a lake)
// and a pond far inland.
struct EstuaryCoast {
    std::vector<ShorePolygon> polygons;
    EstuaryCoast()
    {
        ShorePolygon land, estuary, pond;
        land.level = 1;
        land.ring = {{0, 50}, {2, 50}, {2, 52}, {0, 52}};
        estuary.level = 2;
        estuary.ring = {{0.002, 50.99}, {0.1, 50.99}, {0.1, 51.01}, {0.002, 51.01}};
        pond.level = 2;
        pond.ring = {{1.5, 51.49}, {1.52, 51.49}, {1.52, 51.51}, {1.5, 51.51}};
        polygons = {land, estuary, pond};
    }
};

}  // namespace

TEST(ChannelTable, ReadsChannelsAndRefusesABrokenOneByItsLine)
{
    QTemporaryDir dir;
    const auto channels = loadChannelTable(writeChannelTable(
        dir, "# comment\n= Thames: Tilbury to London\tup the tidal Thames\nTilbury\t51.45\t0.36\nErith\t51.48\t0.18\n\n"
             "= Houston Ship Channel\tthe bay to the Turning Basin\nBay\t29.70\t-94.985\nTurning Basin\t29.75\t-95.28\n"));
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].name, QStringLiteral("Thames: Tilbury to London"));
    ASSERT_EQ(channels[1].points.size(), 2u);
    EXPECT_EQ(channels[1].points[1].name, QStringLiteral("Turning Basin"));
    EXPECT_DOUBLE_EQ(channels[1].points[1].at.lon, -95.28);
    EXPECT_DOUBLE_EQ(channels[1].points[1].at.lat, 29.75);

    const struct {
        const char* what;
        const char* text;
        const char* says;
    } bad[] = {
        {"a point before any channel", "A\t1\t2\n", ":1: a point before the first channel line"},
        {"a point without its longitude", "= C\tx\nA\t1\nB\t1\t2\n", ":2: a point line has 3 fields"},
        {"a latitude off the globe", "= C\tx\nA\t91\t2\nB\t1\t2\n", ":2: \"91\" is no position"},
        {"a longitude that is no number", "= C\tx\nA\t1\tnan\nB\t1\t2\n", ":2: \"nan\" is no position"},
        {"one point only", "= C\tx\nA\t1\t2\n= D\tx\nA\t1\t2\nB\t1\t3\n", "channel \"C\" needs at least two points"},
        {"a name twice", "= C\tx\nA\t1\t2\nB\t1\t3\n= C\ty\nA\t1\t2\nB\t1\t3\n", ":4: channel \"C\" twice"},
        {"a channel without its description", "= C\nA\t1\t2\nB\t1\t3\n", ":1: a channel line has 2 fields"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        try {
            loadChannelTable(writeChannelTable(dir, b.text));
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(b.says))) << e.what();
        }
    }
}

TEST(OpenWater, TheSeaAnEstuaryHeldAsALakeAndNotAPond)
{
    const EstuaryCoast coast;
    const CoastWater water(coast.polygons);
    const struct {
        const char* what;
        double lon, lat;
        bool open;
    } cases[] = {
        {"on the sea by the shore", -0.001, 51.5, true},
        {"on the sea 10 km off the shore", -0.15, 51.5, true},
        {"on land 300 m from the shore", 0.004, 51.5, true},
        {"on land 2 km from the shore", 0.03, 51.5, false},
        {"in the estuary's lake, by the sea", 0.09, 51.0, true},
        {"in the pond far inland", 1.51, 51.5, false},
        {"on land beside the pond", 1.523, 51.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(water.byOpenWater({c.lon, c.lat}, riverReachKm), c.open);
    }
}

// However large, a lake is open water only where the sea reaches it over
// drawn water: a lake of 6,500 km² inland of the continent's west shore,
// and a small lake between it and the shore.
TEST(OpenWater, ALakeIsOpenOnlyWhereTheSeaReachesItOverDrawnWater)
{
    ShorePolygon land, lake, smallLake;
    land.level = 1;
    land.ring = {{0, 50}, {2, 50}, {2, 52}, {0, 52}};
    lake.level = 2;
    lake.ring = {{0.5, 50.3}, {1.9, 50.3}, {1.9, 50.9}, {0.5, 50.9}};
    smallLake.level = 2;
    smallLake.ring = {{0.2, 50.7}, {0.3, 50.7}, {0.3, 50.8}, {0.2, 50.8}};
    const std::vector<ShorePolygon> polygons = {land, lake, smallLake};
    using Line = std::vector<LonLat>;
    const struct {
        const char* what;
        std::vector<Line> lines;
        bool lakeOpen;
        bool besideFirstLineReached;  // 100 m beside the first line at 0.4 E
    } cases[] = {
        {"no line", {}, false, false},
        {"a river from the shore to the lake", {{{0.003, 50.6}, {0.5, 50.6}}}, true, true},
        {"a river from 2 km inland of the shore to the lake", {{{0.03, 50.6}, {0.5, 50.6}}}, false, false},
        {"a river from the shore that ends 2 km short of the lake", {{{0.003, 50.6}, {0.47, 50.6}}}, false, true},
        {"a river to the lake from the small lake, and the small lake's from the shore",
         {{{0.3, 50.75}, {0.4, 50.75}, {0.5, 50.75}}, {{0.003, 50.75}, {0.2, 50.75}}}, true, true},
        {"a river that joins, 300 m off its end, one from the shore",
         {{{0.4, 50.5027}, {0.4, 50.6}, {0.6, 50.6}}, {{0.003, 50.5}, {0.45, 50.5}}}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoastWater water(polygons);
        const RiverLines rivers(c.lines);
        water.reachAlong(rivers);
        EXPECT_EQ(water.byOpenWater({1.2, 50.8}, riverReachKm), c.lakeOpen);
        EXPECT_EQ(water.reachedFromTheSea({1.2, 50.6}, 3), c.lakeOpen);  // 33 km from its shore
        EXPECT_TRUE(water.byOpenWater({-0.2, 51.0}, riverReachKm));  // the sea
        if (!c.lines.empty()) {
            const LonLat beside{0.4, c.lines[0][0].lat + 0.0009};
            EXPECT_EQ(water.reachedFromTheSea(beside, 1), c.besideFirstLineReached);
        }
    }
}

TEST(RiverLines, TheWalkFollowsJoinedLinesToOpenWaterAndNotToAPond)
{
    const EstuaryCoast coast;
    const CoastWater water(coast.polygons);
    // A river from the estuary's lake east to 1 E; a tributary whose end
    // lies 300 m beside the river's line (not at a point of it) from the
    // north; a line to the pond that ends 2 km short of the river; the
    // project's channel joining its middle.
    const RiverLines rivers({{{0.09, 51.0}, {1.0, 51.0}},
                             {{0.6, 51.3}, {0.55, 51.0027}},
                             {{1.51, 51.5}, {1.2, 51.03}},
                             {{1.2, 51.03}, {0.8, 51.0}}});
    const auto fromTributary = rivers.waterAlongLines({0.6, 51.3}, water, 250);
    ASSERT_TRUE(fromTributary.has_value());
    EXPECT_NEAR(fromTributary->at.lon, 0.09, 0.01);
    EXPECT_NEAR(fromTributary->at.lat, 51.0, 0.01);
    EXPECT_NEAR(fromTributary->alongKm, 33 + 32, 3);

    // From the pond's line the channel leads on to the river and the sea,
    // not back into the pond the walk starts beside.
    const auto fromPond = rivers.waterAlongLines({1.4, 51.33}, water, 250);
    ASSERT_TRUE(fromPond.has_value());
    EXPECT_NEAR(fromPond->at.lon, 0.09, 0.01);

    // Without the channel the pond's line leads nowhere.
    const RiverLines cut({{{0.09, 51.0}, {1.0, 51.0}}, {{1.51, 51.5}, {1.2, 51.03}}});
    EXPECT_FALSE(cut.waterAlongLines({1.4, 51.33}, water, 250).has_value());
    // Nor does a search that may not go as far as the sea.
    EXPECT_FALSE(rivers.waterAlongLines({0.6, 51.3}, water, 20).has_value());
}

TEST(ChannelTable, AChannelStartsOnTheWaterOrAtARiverLine)
{
    const EstuaryCoast coast;
    const CoastWater water(coast.polygons);
    const RiverLines source({{{0.5, 51.5}, {1.0, 51.5}}});
    std::vector<Channel> channels = {
        {QStringLiteral("from the sea"), {}, {{"a", {-0.01, 51.2}}, {"b", {0.2, 51.2}}}},
        {QStringLiteral("from a river line"), {}, {{"a", {0.7, 51.502}}, {"b", {0.7, 51.6}}}},
        {QStringLiteral("from the fields"), {}, {{"a", {0.3, 51.8}}, {"b", {0.4, 51.8}}}},
    };
    const QStringList off = channelsStartingOffTheWater(channels, water, source);
    ASSERT_EQ(off.size(), 1) << off.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(off[0].startsWith(QLatin1String("\"from the fields\" starts at \"a\", 20.6 km from the coast's water")))
        << off[0].toStdString();

    BinnedFile rivers;
    addChannelsToRiverFile(channels, rivers);
    ASSERT_EQ(rivers.segments.size(), 3u);
    EXPECT_EQ(rivers.segments[1].points.size(), 2u);
    EXPECT_EQ(drawnRiverLines(rivers).size(), 3u);  // drawn as the largest rivers are
}
