// The data tool's ship channels and the way from a river harbour along the
// drawn lines to open water: the channel table's reader, which water counts
// as open (the sea, an estuary held as lakes of the river, a lake the sea
// reaches over drawn water), and the walk along lines that join within the
// reach of each other.
#include "channels.h"
#include "coast_water.h"
#include "port_index.h"
#include "river_lines.h"
#include "sea_reach.h"
#include "segment_grid.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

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
        dir, "# comment\n= Thames: Tilbury to London\tup the tidal Thames\t0.5\nTilbury\t51.45\t0.36\nErith\t51.48\t0.18\n\n"
             "= Houston Ship Channel\tthe bay to the Turning Basin\t28\nBay\t29.70\t-94.985\nTurning Basin\t29.75\t-95.28\n"));
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].name, QStringLiteral("Thames: Tilbury to London"));
    ASSERT_EQ(channels[1].points.size(), 2u);
    EXPECT_EQ(channels[1].points[1].name, QStringLiteral("Turning Basin"));
    EXPECT_DOUBLE_EQ(channels[1].points[1].at.lon, -95.28);
    EXPECT_DOUBLE_EQ(channels[1].points[1].at.lat, 29.75);
    EXPECT_DOUBLE_EQ(channels[0].bridgeKm, 0.5);
    EXPECT_DOUBLE_EQ(channels[1].bridgeKm, 28);

    const struct {
        const char* what;
        const char* text;
        const char* says;
    } bad[] = {
        {"a point before any channel", "A\t1\t2\n", ":1: a point before the first channel line"},
        {"a point without its longitude", "= C\tx\t1\nA\t1\nB\t1\t2\n",
         ":2: a point line has 2 fields separated by tabs where it needs 3"},
        {"a point with a field too many", "= C\tx\t1\nA\t1\t2\nB\t1\t3\tlock\n",
         ":3: a point line has 4 fields separated by tabs where it needs 3"},
        {"a latitude off the globe", "= C\tx\t1\nA\t91\t2\nB\t1\t2\n", ":2: \"91\" is no position"},
        {"a longitude that is no number", "= C\tx\t1\nA\t1\tnan\nB\t1\t2\n", ":2: \"nan\" is no position"},
        {"one point only", "= C\tx\t1\nA\t1\t2\n= D\tx\t1\nA\t1\t2\nB\t1\t3\n",
         "channel \"C\" needs at least two points"},
        {"a name twice", "= C\tx\t1\nA\t1\t2\nB\t1\t2.1\n= C\ty\t1\nA\t1\t2\nB\t1\t2.1\n", ":4: channel \"C\" twice"},
        {"a channel without its description", "= C\t1\nA\t1\t2\nB\t1\t3\n",
         ":1: a channel line has 2 fields separated by tabs where it needs 3"},
        {"a channel without its bridge", "= C\tx\nA\t1\t2\nB\t1\t3\n",
         ":1: a channel line has 2 fields separated by tabs where it needs 3"},
        {"a channel's name that is no UTF-8 (Latin-1 bytes)", "= Canal de Mar\xe9\tx\t1\nA\t1\t2\nB\t1\t3\n",
         ":1: the line is no valid UTF-8 text"},
        {"a point's name cut in the middle of a character", "= C\tx\t1\nA\t1\t2\n\nG\xc3\t1\t3\n",
         ":4: the line is no valid UTF-8 text"},
        {"a bridge that is no number", "= C\tx\tfar\nA\t1\t2\nB\t1\t3\n",
         ":1: channel \"C\": \"far\" is no bridge of more than 0 and up to 35 km"},
        {"a bridge of nothing", "= C\tx\t0\nA\t1\t2\nB\t1\t3\n", ":1: channel \"C\": \"0\" is no bridge"},
        {"a bridge beyond any channel's", "= C\tx\t40\nA\t1\t2\nB\t1\t3\n", ":1: channel \"C\": \"40\" is no bridge"},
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
    const RiverLines noLines({});
    const SeaReach reach(water, noLines);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reach.byOpenWater({c.lon, c.lat}, riverReachKm), c.open);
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
        const CoastWater water(polygons);
        const RiverLines rivers(c.lines);
        const SeaReach reach(water, rivers);
        EXPECT_EQ(reach.byOpenWater({1.2, 50.8}, riverReachKm), c.lakeOpen);
        EXPECT_EQ(reach.reachedFromTheSea({1.2, 50.6}, 3), c.lakeOpen);  // 33 km from its shore
        EXPECT_TRUE(reach.byOpenWater({-0.2, 51.0}, riverReachKm));  // the sea
        if (!c.lines.empty()) {
            const LonLat beside{0.4, c.lines[0][0].lat + 0.0009};
            EXPECT_EQ(reach.reachedFromTheSea(beside, 1), c.besideFirstLineReached);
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
    // Open water by the lakes alone (the estuary's lake, not the pond).
    const RiverLines noLines({});
    const SeaReach lakesAlone(water, noLines);
    auto walk = [&](const RiverLines& lines, LonLat from, double km) {
        return lines.waterAlongLines(from, [&](LonLat p) { return lakesAlone.byOpenWater(p, riverReachKm); }, km);
    };
    const auto fromTributary = walk(rivers, {0.6, 51.3}, 250);
    ASSERT_TRUE(fromTributary.has_value());
    EXPECT_NEAR(fromTributary->at.lon, 0.09, 0.01);
    EXPECT_NEAR(fromTributary->at.lat, 51.0, 0.01);
    EXPECT_NEAR(fromTributary->alongKm, 33 + 32, 3);

    // From the pond's line the channel leads on to the river and the sea,
    // not back into the pond the walk starts beside.
    const auto fromPond = walk(rivers, {1.4, 51.33}, 250);
    ASSERT_TRUE(fromPond.has_value());
    EXPECT_NEAR(fromPond->at.lon, 0.09, 0.01);

    // Without the channel the pond's line leads nowhere.
    const RiverLines cut({{{0.09, 51.0}, {1.0, 51.0}}, {{1.51, 51.5}, {1.2, 51.03}}});
    EXPECT_FALSE(walk(cut, {1.4, 51.33}, 250).has_value());
    // Nor does a search that may not go as far as the sea.
    EXPECT_FALSE(walk(rivers, {0.6, 51.3}, 20).has_value());
    // Over the drawn lines the sea reaches the pond too: the walk from
    // beside its line ends at it.
    const auto overTheLines = SeaReach(water, rivers).waterAlongLines({1.4, 51.33}, 250);
    ASSERT_TRUE(overTheLines.has_value());
    EXPECT_NEAR(overTheLines->at.lon, 1.51, 0.01);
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

// A channel is refused by its line where the map would draw it wrong: two
// points at one place, an edge the map draws round the globe while the
// line search measures it the short way, an edge longer than a channel's
// (a point typed far off, or two channels run together by a missing "="
// line, whose edge was filed into every grid cell of its bounding box:
// 96 MB for one edge of 180 by 180 degrees). The tables under
// tests/data/reader-faults/channels_* came with the review that found them.
TEST(ChannelTable, RefusesPointsAndEdgesTheMapWouldDrawWrong)
{
    QTemporaryDir dir;
    // The review's table of two channels run together, its broken bytes
    // read as replacement characters.
    const QByteArray mergedChannels =
        QString::fromUtf8(crvtest::readerFaultFile(QStringLiteral("channels_merged_edge_timeout.txt"))).toUtf8();
    const struct {
        const char* what;
        QByteArray text;  // or
        const char* fixture;
        const char* says;
    } bad[] = {
        {"two points at one place", "= C\tx\t1\nA\t51.45\t0.36\nB\t51.45\t0.36\n", nullptr,
         ":3: channel \"C\": \"B\" lies where \"A\" of line 2 does"},
        {"a point where an earlier one lies", "= C\tx\t1\nA\t51.45\t0.36\nB\t51.48\t0.18\n\nA again\t51.45\t0.36\n",
         nullptr, ":5: channel \"C\": \"A again\" lies where \"A\" of line 2 does"},
        {"a point 550 km out to sea", "= C\tx\t1\nA\t51.45\t0.36\nB\t51.45\t8.36\n", nullptr,
         ":3: channel \"C\": the edge from \"A\" to \"B\" is 554.1 km long, more than the 30 km"},
        {"across the date line", nullptr, "channels_dateline_jump.txt",
         ":3: channel \"Date line\": the edge from \"West\" to \"East\" crosses the date line"},
        {"half the globe", nullptr, "channels_half_globe_edge_96mb.txt",
         ":3: channel \"Half\": the edge from \"South\" to \"North\" is "},
        {"four such edges", nullptr, "channels_four_edges_384mb.txt", ":3: channel \"A\": the edge from \"p\" to \"q\" is "},
        {"two channels run together", mergedChannels, nullptr,
         ":4: channel \"Odra: the Roztoka to Szczeiin\": the edge from \"Point\" to "},
        {"two channels run together, in the file of broken bytes the review came with", nullptr,
         "channels_merged_edge_timeout.txt", ":1: the line is no valid UTF-8 text"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        const QString path = !b.text.isNull() ? writeChannelTable(dir, b.text)
                                    : crvtest::dataPath(QStringLiteral("reader-faults/") + QLatin1String(b.fixture));
        try {
            loadChannelTable(path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(b.says))) << e.what();
        }
    }
    // Points apart by a few metres, an edge of 29 km, and one that ends on
    // the date line: taken.
    const auto taken = loadChannelTable(writeChannelTable(
        dir, "= C\tx\t1\nA\t51.45\t0.36\nB\t51.45001\t0.36\nC\t51.45\t0.7732\n= D\tx\t1\nE\t-16.5\t179.9\nF\t-16.5\t180\n"));
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].points[2].line, 4);
}

// Every point of a channel lies on its channel's way: no farther off the
// drawn water (the coast's water, a river line) than its channel bridges,
// and, between its points at the water, going farther off up to the
// channel's farthest point and nearer again beyond it. A point typed 18 km
// inland of a channel that runs 14 km off the water there, and within the
// channel's bridge, was taken: the map drew a spike over the land.
TEST(ChannelTable, EveryPointLiesOnItsChannelsWay)
{
    const EstuaryCoast coast;
    const CoastWater water(coast.polygons);
    const RiverLines source({{{0.5, 51.5}, {1.0, 51.5}}});
    // Up from the sea along 51.3 N, 7, 14 and 21 km off it.
    auto upFromTheSea = [](const char* name, double bridge, double secondLon, int line) {
        return Channel{QString::fromLatin1(name),
                       {},
                       {{"a", {-0.01, 51.3}, line}, {"b", {secondLon, 51.3}, line + 1}, {"c", {0.2, 51.3}, line + 2},
                        {"d", {0.3, 51.3}, line + 3}},
                       bridge};
    };
    const std::vector<Channel> channels = {
        {QStringLiteral("along the coast"), {}, {{"a", {-0.01, 51.2}, 3}, {"b", {0.01, 51.25}, 4}, {"c", {-0.01, 51.3}, 5}}, 1},
        upFromTheSea("up a river the coast data leaves out", 22, 0.1, 7),
        // Its second point moved inland, still within the bridge.
        upFromTheSea("a point moved inland", 22, 0.26, 12),
        // Up from the sea, over the land and down to the river line.
        {QStringLiteral("over the land to a river line"),
         {},
         {{"a", {-0.01, 51.5}, 17}, {"b", {0.1, 51.5}, 18}, {"c", {0.25, 51.5}, 19}, {"d", {0.4, 51.5}, 20},
          {"e", {0.5, 51.501}, 21}},
         18},
        // Two stretches off the water, the estuary's lake between them.
        {QStringLiteral("past a lake"),
         {},
         {{"a", {-0.01, 50.95}, 23}, {"b", {0.03, 50.97}, 24}, {"c", {0.05, 51.0}, 25}, {"d", {0.15, 51.0}, 26}},
         4},
        {QStringLiteral("beyond its bridge"), {}, {{"a", {0.7, 51.502}, 28}, {"b", {0.7, 51.52}, 29}}, 1},
    };
    const QStringList off = channelPointsOffTheWater(channels, water, source);
    ASSERT_EQ(off.size(), 2) << off.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(off[0].startsWith(QLatin1String("line 13: \"b\" of \"a point moved inland\" lies 18.1 km off the drawn "
                                                "water, farther than \"c\" (line 14, 13.9 km) beyond it")))
        << off[0].toStdString();
    EXPECT_TRUE(off[0].endsWith(QLatin1String("off the channel's way"))) << off[0].toStdString();
    EXPECT_TRUE(off[1].startsWith(QLatin1String("line 29: \"b\" of \"beyond its bridge\" lies 2.2 km off the drawn "
                                                "water (the coast's water and the river lines), more than the 1 km "
                                                "the channel bridges")))
        << off[1].toStdString();
}

// The grid files an edge into the cells it passes, and finds it there from
// every point beside it; a point inside the edge's bounding box but far
// from it finds nothing.
TEST(SegmentGrid, FilesAnEdgeIntoTheCellsItPassesAndFindsItThere)
{
    const struct {
        const char* what;
        LonLat a, b;
        size_t mostCells;  // the columns and rows it crosses, and those it touches at corners
        LonLat far;  // in its bounding box, more than 30 km off it
    } cases[] = {
        // Through the corners of its 1800 columns, three cells each: not
        // the 3.2 million of its bounding box.
        {"half the globe", {-90, -90}, {90, 90}, 5500, {60, -60}},
        {"shallow", {10, 50}, {14.33, 50.5}, 60, {14, 50.05}},
        {"steep, west-going", {-3.01, 40.02}, {-3.51, 45.03}, 60, {-3.5, 40.1}},
        {"along a row", {100, 0.05}, {103, 0.05}, 40, {101, 3}},
        {"along a column", {-70.05, -40}, {-70.05, -30}, 110, {-75, -35}},
        {"on cell corners", {0, 0}, {1, 1}, 40, {0.9, 0.1}},
        {"over the date line", {179.93, -16.5}, {180.27, -16.1}, 20, {179.94, -16.11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<LonLat> line{c.a, c.b};
        SegmentGrid grid;
        grid.addLine(line, false);
        grid.finish();
        EXPECT_LE(grid.cellEntries(), c.mostCells);
        for (double t = 0; t <= 1.0; t += 1.0 / 64) {
            const LonLat on{c.a.lon + (c.b.lon - c.a.lon) * t, c.a.lat + (c.b.lat - c.a.lat) * t};
            SegmentGrid::Hit hit;
            ASSERT_TRUE(grid.nearest(on, 0.5, hit)) << t;
            EXPECT_LT(hit.km, 1e-6) << t;
            EXPECT_NEAR(hit.t, t, 1e-6);
            // Beside the edge, 1 km north of it.
            ASSERT_TRUE(grid.nearest({on.lon, on.lat + 1 / 111.2}, 3, hit)) << t;
            EXPECT_LE(hit.km, 1.0 + 1e-6) << t;
        }
        SegmentGrid::Hit hit;
        EXPECT_FALSE(grid.nearest(c.far, 20, hit)) << hit.km;
    }
}

// The nearest point of a line lies on the line as the map draws it, within
// the reach asked for: an edge from 179.99 E to 179.99 W, drawn round the
// globe, was measured the short way across the date line, and its
// "nearest point within 3 km" came out 90 degrees of longitude away.
TEST(RiverLines, TheNearestPointOfALineLiesWhereTheMapDrawsIt)
{
    const RiverLines lines({{{179.99, 10}, {-179.99, 10}}, {{179.9, -20}, {180.1, -20}}});
    const struct {
        LonLat p;
        bool found;
    } cases[] = {
        {{179.995, 10.001}, true},  // by the first point
        {{-179.985, 10.001}, true},  // by the second
        {{0.01, 10.01}, true},  // on the edge as drawn, half round the globe
        {{180.0, 10.0}, true},  // on the date line between the points: 0.55 km from either
        {{-179.95, -20.01}, true},  // by an edge drawn over the date line
        {{179.95, -20.04}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.lon);
        SCOPED_TRACE(c.p.lat);
        const std::optional<LonLat> at = lines.nearestPoint(c.p, 3);
        ASSERT_EQ(at.has_value(), c.found);
        if (!at)
            continue;
        const double km = kmBetweenPorts(c.p.lon, c.p.lat, at->lon, at->lat);
        EXPECT_LE(km, 3.0) << at->lon << " " << at->lat;
        EXPECT_NEAR(lines.kmToLine(c.p, 3), km, 0.05);
    }
}

// The data tool stops at a broken channel of the project's table, naming
// the table's line and the rule, before it draws the channel: one run with
// a channel that walks from the sea off Nouakchott into the desert in
// edges of 26 km, one with a point of a delivered channel moved inland,
// one with two channels run together by a missing "=" line.
TEST(ChannelTable, TheToolStopsAtABrokenChannelNamingItsLineAndRule)
{
    const QDir delivered(QStringLiteral(CRV_DATA_TABLES));
    QFile original(delivered.filePath(QStringLiteral("channels.txt")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray table = original.readAll();
    ASSERT_TRUE(table.endsWith('\n'));
    const int lines = int(table.count('\n'));
    const int jacinto = int(table.left(table.indexOf("San Jacinto River\t")).count('\n')) + 1;
    const struct {
        const char* what;
        QByteArray channels;
        QStringList says;
    } cases[] = {
        {"a channel into the desert",
         table + "\n= Inland\tinto the desert\t35\nSea off Nouakchott\t18.0800\t-16.1000\nNouakchott\t18.0800\t-15.8500\n"
                 "Dunes\t18.0800\t-15.6000\nFarther\t18.0800\t-15.3500\n",
         {QStringLiteral("channel points lie off their channel's way"),
          QStringLiteral("line %1: \"Dunes\" of \"Inland\" lies 45.1 km off the drawn water").arg(lines + 5),
          QStringLiteral("line %1: \"Farther\" of \"Inland\" lies 71.5 km").arg(lines + 6)}},
        // Within the 35 km of the water and the river lines that was all a
        // point was held to, and within the 28 km the channel bridges.
        {"a point of the Houston Ship Channel moved 25 km inland",
         QByteArray(table).replace("San Jacinto River\t29.7250\t-95.0100", "San Jacinto River\t29.9500\t-95.0100"),
         {QStringLiteral("channel points lie off their channel's way"),
          QStringLiteral("line %1: \"San Jacinto River\" of \"Houston Ship Channel\" lies ").arg(jacinto),
          QStringLiteral("beyond it on the way to the channel's farthest point: off the channel's way")}},
        // The review's table, its broken bytes read as replacement characters.
        {"two channels run together",
         QString::fromUtf8(crvtest::readerFaultFile(QStringLiteral("channels_merged_edge_timeout.txt"))).toUtf8(),
         {QStringLiteral("channels.txt:4: channel \"Odra: the Roztoka to Szczeiin\": the edge from \"Point\" to "),
          QStringLiteral("km long, more than the 30 km a channel's edge may have")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tables, out, program;
        for (const QString& f : delivered.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(delivered.filePath(f), QDir(tables.path()).filePath(f)));
        QFile channels(QDir(tables.path()).filePath(QStringLiteral("channels.txt")));
        ASSERT_TRUE(channels.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(channels.write(c.channels), c.channels.size());
        channels.close();
        QProcess tool;
        tool.start(QStringLiteral(CRV_MKDATA), {"--out", out.path(), "--program", program.path(), "--tables",
                                                tables.path(), "--npm", QStringLiteral(CRV_NPM_DIR)});
        // A guard against a hang only (minutes under the sanitizers).
        ASSERT_TRUE(tool.waitForFinished(500000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 1);
        const QString error = QString::fromUtf8(tool.readAllStandardError());
        for (const QString& part : c.says)
            EXPECT_TRUE(error.contains(part)) << part.toStdString() << "\n" << error.toStdString();
    }
}
