// The globe's geometry: the matrix and the projection against the textbook
// orthographic projection, the closing of parts along the outline (land
// pixels against the pixels whose position lies in the part), thinning, the
// graticule's sizes, the coast stretches of the slow globe and bad coast
// lists.
#include "map/globe_geometry.h"
#include "map/globe_renderer.h"
#include "map/map_projection.h"
#include "map/map_records.h"
#include "map/map_text_files.h"
#include "map/recording_surface.h"
#include "core/module1.h"

#include "core/failure.h"
#include "core/record_codec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace crv;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double rad = pi / 180.0;

// The orthographic projection of a sphere of radius r seen from above
// (lon0, lat0), east-positive textbook form; screen y grows downwards, west
// (positive longitudes here) to the left.
struct Ortho {
    double x, y, depth;
};
Ortho textbook(double lon, double lat, double lon0, double lat0, double r)
{
    const double l = -lon * rad, l0 = -lon0 * rad, p = lat * rad, p0 = lat0 * rad;
    return {r * std::cos(p) * std::sin(l - l0), -r * (std::cos(p0) * std::sin(p) - std::sin(p0) * std::cos(p) * std::cos(l - l0)),
            r * (std::sin(p0) * std::sin(p) + std::cos(p0) * std::cos(p) * std::cos(l - l0))};
}

// The great-circle angle between two positions in degrees.
double arcDegrees(double lon1, double lat1, double lon2, double lat2)
{
    const double c = std::sin(lat1 * rad) * std::sin(lat2 * rad) +
                     std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::cos((lon1 - lon2) * rad);
    return std::acos(std::clamp(c, -1.0, 1.0)) / rad;
}

// A circle of `radius` degrees around (lon, lat), one point per degree.
std::vector<GeoPoint> capRing(double lon, double lat, double radius)
{
    std::vector<GeoPoint> ring;
    for (int a = 0; a < 360; ++a) {
        const double b = a * rad, d = radius * rad, p1 = lat * rad;
        const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
        const double dl = std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
        ring.push_back({float(lon - dl / rad), float(p2 / rad)});
    }
    return ring;
}

MapView globeViewFacing(float lon, float lat, int radius, int w, int h)
{
    MapView v;
    centreGlobeView(v, lon, lat, w, h);
    v.globeRadius = radius;
    v.globeMatrix = globeRotation(v.globeAngleX, v.globeAngleY, v.globeAngleZ);
    return v;
}

std::array<double, 9> multiply(const std::array<double, 9>& a, const std::array<double, 9>& b)
{
    std::array<double, 9> c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                c[size_t(i * 3 + j)] += a[size_t(i * 3 + k)] * b[size_t(k * 3 + j)];
    return c;
}

}  // namespace

TEST(GlobeProjection, AgreesWithTheTextbookOrthographicProjection)
{
    const double r = 500;
    struct View { float lon, lat; };
    for (View c : {View{-10, 50}, {170, -30}, {0, 0}, {-90, 89}}) {
        SCOPED_TRACE(testing::Message() << c.lon << " " << c.lat);
        const MapView v = globeViewFacing(c.lon, c.lat, int(r), 1000, 1000);
        const GlobeProjector proj = GlobeProjector::of(v);
        for (float lon = -180; lon < 180; lon += 23)
            for (float lat = -88; lat <= 88; lat += 16) {
                const Ortho o = textbook(lon, lat, c.lon, c.lat, r);
                float d = 0;
                const QPointF p = proj.project(lon, lat, d);
                ASSERT_NEAR(p.x() - v.globeCenterX, o.x, 1e-3) << lon << " " << lat;
                ASSERT_NEAR(p.y() - v.globeCenterY, o.y, 1e-3) << lon << " " << lat;
                ASSERT_NEAR(d, o.depth, 1e-3);
                const ScreenPoint s = globeGeoToScreen(v, lon, lat, false);
                ASSERT_NEAR(s.x, o.x, 1e-3);
                ASSERT_NEAR(s.y, o.y, 1e-3);
            }
        // Points on the horizon have depth 0; the middle faces the viewer.
        for (const GeoPoint& h : capRing(c.lon, c.lat, 90)) {
            float d = 1;
            proj.project(h.lon, h.lat, d);
            ASSERT_NEAR(d, 0, 1e-3);
        }
        const GeoPoint mid = globeScreenToGeo(v, v.globeCenterX, v.globeCenterY);
        EXPECT_LT(arcDegrees(mid.lon, mid.lat, c.lon, c.lat), 1e-3);
    }
    // General angles: the matrix is Rx(a) Ry(b) Rz(c).
    for (auto [a, b, cz] : {std::array<float, 3>{10, 20, 30}, {-75, 140, 300}, {359, -1, 0.5f}}) {
        const double ar = a * rad, br = b * rad, cr = cz * rad;
        const std::array<double, 9> rx{1, 0, 0, 0, std::cos(ar), -std::sin(ar), 0, std::sin(ar), std::cos(ar)};
        const std::array<double, 9> ry{std::cos(br), 0, std::sin(br), 0, 1, 0, -std::sin(br), 0, std::cos(br)};
        const std::array<double, 9> rz{std::cos(cr), -std::sin(cr), 0, std::sin(cr), std::cos(cr), 0, 0, 0, 1};
        const auto expected = multiply(multiply(rx, ry), rz);
        const GlobeMatrix m = globeRotation(a, b, cz);
        for (size_t i = 0; i < 9; ++i)
            EXPECT_NEAR(m[i], expected[i], 1e-6) << a << " " << b << " " << cz << " element " << i;
    }
}

namespace {

// Land pixels of a one-part coast list drawn at R on a w x h picture, and
// the pixels whose position lies within `capRadius` of the cap's centre.
struct CapCount {
    long land = 0;
    long expected = 0;
    int parts = 0;
};
CapCount countCap(const MapView& v, double capLon, double capLat, double capRadius, bool slow, int w, int h)
{
    std::vector<GeoPoint> list = capRing(capLon, capLat, capRadius);
    list.push_back({globeLandMarker, 0});
    const GlobeCoast coast = buildGlobeCoast(list, slow);
    GlobeOutline outline;
    projectGlobeCoast(coast, v.globeMatrix, v.globeRadius, !slow, outline);
    QImage img(w, h, QImage::Format_RGB32);
    {
        QPainter p(&img);
        PainterSurface s(p, w, h);
        MapDrawInput in;
        in.view = v;
        in.style.backColor = fromRgb(0, 0, 0);
        in.style.seaColor = fromRgb(0, 0, 255);
        in.style.gridColor = fromRgb(0, 0, 255);
        in.style.landColor = fromRgb(0, 255, 0);
        in.style.coastColor = fromRgb(0, 255, 0);
        GlobeDrawOptions o;
        o.slow = slow;
        drawGlobeBaseMap(s, in, outline, o);
    }
    CapCount c;
    c.parts = int(outline.parts.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (img.pixel(x, y) == qRgb(0, 255, 0))
                ++c.land;
            const GeoPoint g = globeScreenToGeo(v, x + 0.5f, y + 0.5f);
            if (g.lon != offMapLon && arcDegrees(g.lon, g.lat, capLon, capLat) <= capRadius)
                ++c.expected;
        }
    return c;
}

}  // namespace

TEST(GlobeClosing, LandCoversThePixelsOfThePart)
{
    struct Case {
        const char* name;
        float viewLon, viewLat;
        double capLon, capLat, capRadius;
        double tolerance;  // of the expected count; the outline's pixels weigh more on small parts
    };
    const Case cases[] = {
        // 75 degrees around 90 E seen from 10 E: the hidden stretch turns the
        // long way round.
        {"75-degree cap around 90 E from 10 E", -10, 0, -90, 0, 75, 0.01},
        {"the same cap from the other side", -170, 20, -90, 0, 75, 0.01},
        {"wholly in front", -90, 0, -90, 0, 40, 0.01},
        {"half behind", -10, 0, -100, 10, 30, 0.025},
        {"over the pole", 30, 70, 150, 80, 25, 0.025},
        {"across the date line", 175, -10, -170, -5, 30, 0.025},
        {"wholly behind", -10, 0, 170, 0, 40, 0},
    };
    for (const Case& c : cases) {
        for (bool slow : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (slow ? " slow" : " fast"));
            const MapView v = globeViewFacing(c.viewLon, c.viewLat, 400, 1000, 1000);
            const CapCount n = countCap(v, c.capLon, c.capLat, c.capRadius, slow, 1000, 1000);
            if (n.expected == 0) {
                EXPECT_EQ(n.land, 0);
                EXPECT_EQ(n.parts, 0);
                continue;
            }
            EXPECT_NEAR(double(n.land), double(n.expected), c.tolerance * double(n.expected));
        }
    }
}

TEST(GlobeClosing, LimbArcFollowsTheTurn)
{
    // (start angle, turn) in degrees -> number of points and the last one.
    const double r = 400;
    struct Case { double from, turn; };
    for (Case c : {Case{10, 130}, {10, -210}, {300, 150}, {0, 359}, {45, 1}}) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.turn);
        std::vector<QPointF> arc;
        appendLimbArc(arc, c.from * rad, c.turn * rad, r);
        const double step = std::min(30.0 / r, 5.0 * rad);
        EXPECT_NEAR(double(arc.size()), std::fabs(c.turn * rad) / step, 1.0);
        double walked = c.from * rad;
        for (const QPointF& p : arc) {
            EXPECT_NEAR(std::hypot(p.x(), p.y()), r, 1e-6);
            const double a = std::atan2(p.y(), p.x());
            const double stepTaken = std::remainder(a - walked, 2 * pi);
            EXPECT_GT(stepTaken * c.turn, 0);  // always the way of the turn
            walked = a;
        }
    }
    // A tiny globe gets no limb points for a small turn.
    std::vector<QPointF> none;
    appendLimbArc(none, 0, 100 * rad, 10);
    EXPECT_LE(none.size(), 20u);
}

TEST(GlobeTables, ThinningGridAndRotationWrap)
{
    for (auto [r, k] : {std::pair{231.0, 10}, {232.0, 9}, {1466.0, 2}, {1467.0, 1}, {0.0, 1}, {20.0, 10}})
        EXPECT_EQ(globeThinning(r), k) << r;

    struct GridCase { double r, factor; float step; size_t lines, points; };
    for (GridCase g : {GridCase{675, 2.5, 30, 16, 2168}, {676, 2.5, 15, 34, 4328}, {8101, 2.5, 2, 268, 32408},
                       {1929, 2.5, 10, 0, 0}, {3682, 2.5, 5, 0, 0}}) {
        SCOPED_TRACE(g.r);
        const GlobeGrid grid = buildGlobeGrid(g.r, g.factor);
        EXPECT_EQ(grid.step, g.step);
        if (g.lines == 0)
            continue;
        EXPECT_EQ(grid.lineCounts.size(), g.lines);
        EXPECT_EQ(grid.points.size(), g.points);
        long sum = 0;
        for (int32_t n : grid.lineCounts)
            sum += n;
        EXPECT_EQ(size_t(sum), grid.points.size());
        for (const GlobeVector& p : grid.points)
            EXPECT_NEAR(std::sqrt(double(p[0]) * p[0] + double(p[1]) * p[1] + double(p[2]) * p[2]), g.r, 1e-2);
    }

    const std::vector<QPointF> disc = globeDisc(100);
    ASSERT_EQ(disc.size(), 181u);
    EXPECT_NEAR(disc.front().y(), 100, 1e-4);  // the bottom of the disc first (y grows downwards)
    EXPECT_NEAR(disc[45].x(), 100, 1e-4);
}

TEST(GlobeCoastStretches, EndAtTheTileLinesAndTheOutline)
{
    // A tile's part: coast from (5, 20) to (10, 20), then along the tile's
    // edges (lon 15 and lat 15 and 30 lines).
    const std::vector<GeoPoint> tile{{15, 22}, {10, 20}, {5, 20}, {3, 25}, {15, 28}, {15, 30}, {30, 30}, {30, 15}, {15, 15},
                                     {globeLandMarker, 0}};
    const GlobeCoast coast = buildGlobeCoast(tile, true);
    ASSERT_EQ(coast.parts.size(), 1u);
    const std::vector<uint8_t> edges{1, 0, 0, 0, 1, 1, 1, 1, 1};
    EXPECT_EQ(coast.onTileEdge, edges);
    const MapView v = globeViewFacing(15, 20, 1000, 2000, 2000);
    GlobeOutline outline;
    projectGlobeCoast(coast, v.globeMatrix, v.globeRadius, false, outline);
    ASSERT_EQ(outline.parts.size(), 1u);
    const auto stretches = globeCoastStretches(outline);
    // One stretch from the edge point before the coast to the edge point after.
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0].start, 0);
    EXPECT_EQ(stretches[0].segments, 4);

    // Untiled: the whole ring is coast, closing segment included.
    const GlobeCoast plain = buildGlobeCoast(tile, false);
    projectGlobeCoast(plain, v.globeMatrix, v.globeRadius, false, outline);
    const auto all = globeCoastStretches(outline);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].segments, 9);

    // Half behind: the stretch ends at the horizon; the outline arc is no coast.
    const MapView side = globeViewFacing(15 + 95, 20, 1000, 2000, 2000);
    projectGlobeCoast(plain, side.globeMatrix, side.globeRadius, false, outline);
    ASSERT_EQ(outline.parts.size(), 1u);
    for (const CoastStretch& s : globeCoastStretches(outline))
        EXPECT_LT(s.segments, outline.parts[0].count);

    EXPECT_TRUE(onFifteenDegreeLine(-180));
    EXPECT_TRUE(onFifteenDegreeLine(29.9996));
    EXPECT_FALSE(onFifteenDegreeLine(29.9994));
    EXPECT_FALSE(onFifteenDegreeLine(7.5));
}

TEST(GlobeCoastList, PartsKindsAndBadLists)
{
    // A point whose coordinate equals a marker value is a point: parts are
    // told by the markers in the list, not by the scaled coordinates.
    const std::vector<GeoPoint> list{{1, 1},    {2, 2}, {3, 1}, {globeWaterMarker, 0}, {globeLandMarker, 0},
                                     {5, 5},    {globeLandMarker, 0},                  {7, 7}, {8, 8}, {9, 7},
                                     {globeLandMarker, 0}, {10, 10}, {11, 11}};
    const GlobeCoast c = buildGlobeCoast(list, false);
    ASSERT_EQ(c.parts.size(), 3u);  // the one-point part is left out
    EXPECT_TRUE(c.parts[0].water);  // a water part 0 is water
    EXPECT_FALSE(c.parts[1].water);
    EXPECT_EQ(c.parts[2].count, 2);  // no end marker: the last points are a land part
    EXPECT_EQ(c.points.size(), 8u);

    // A point off the globe is left out; its part keeps the others.
    for (GeoPoint bad : {GeoPoint{std::nanf(""), 1}, GeoPoint{1, std::numeric_limits<float>::infinity()},
                         GeoPoint{1e30f, 0}, GeoPoint{0, 95}, GeoPoint{850, 10}, GeoPoint{-361, 0}}) {
        SCOPED_TRACE(bad.lon);
        std::vector<GeoPoint> l{{1, 1}, bad, {2, 2}, {globeLandMarker, 0}, {5, 5}, {6, 6}};
        const GlobeCoast b = buildGlobeCoast(l, false);
        ASSERT_EQ(b.parts.size(), 2u);
        EXPECT_EQ(b.parts[0].count, 2);
        EXPECT_EQ(b.parts[1].first, 2);
        ASSERT_EQ(b.points.size(), 4u);
        EXPECT_EQ(b.points[1], globeVector(2, 2));
    }

    // One part of 500000 points draws without a cap.
    std::vector<GeoPoint> big;
    for (int i = 0; i < 500000; ++i)
        big.push_back({float(-60 + 120.0 * i / 500000), float(30 * std::sin(i * 0.001))});
    const GlobeCoast bc = buildGlobeCoast(big, true);
    GlobeOutline out;
    const MapView v = globeViewFacing(0, 0, 16380, 1000, 1000);
    projectGlobeCoast(bc, v.globeMatrix, v.globeRadius, false, out);
    ASSERT_EQ(out.parts.size(), 1u);
    EXPECT_GE(out.parts[0].count, 500000);
}

// One damaged line of the fast globe's coast file (a longitude of 850)
// costs that point, never the coast: the file loads with every other point.
TEST(GlobeCoastList, OneLineOffTheGlobeKeepsTheRestOfTheCoastFile)
{
    std::vector<GeoPoint> sound = capRing(-20, 40, 30);
    sound.push_back({globeLandMarker, 0});
    for (const GeoPoint& p : capRing(100, -60, 20))
        sound.push_back(p);
    std::vector<GeoPoint> damaged = sound;
    damaged.insert(damaged.begin() + 5, GeoPoint{850, 41});
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("files")));
    const QString files = dir.filePath(QStringLiteral("files"));
    GlobeCoast c[2];
    for (int i = 0; i < 2; ++i) {
        QFile f(files + QStringLiteral("/wcl"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(writeGlobeText(i == 0 ? sound : damaged));
        f.close();
        ASSERT_NO_THROW(c[i] = loadGlobeCoastFile(files, false));
    }
    ASSERT_EQ(c[1].parts.size(), 2u);
    EXPECT_EQ(c[1].points, c[0].points);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(c[1].parts[k].first, c[0].parts[k].first);
        EXPECT_EQ(c[1].parts[k].count, c[0].parts[k].count);
    }
}

TEST(GlobeCoastList, MutatedFilesAndRandomViewsStayInBounds)
{
    std::mt19937 rng(27);
    std::uniform_real_distribution<float> any(-200, 200);
    std::vector<GeoPoint> base = capRing(-20, 40, 30);
    base.push_back({globeLandMarker, 0});
    for (const GeoPoint& p : capRing(100, -60, 20))
        base.push_back(p);
    base.push_back({globeWaterMarker, 0});
    const QByteArray text = writeGlobeText(base);
    StoredPointList stored;
    stored.points.items = base;
    stored.count = int32_t(base.size()) - 1;
    RecordWriter w;
    writeGlobeList(w, stored);
    const QByteArray binary = w.data();
    GlobeOutline out;
    for (int round = 0; round < 300; ++round) {
        QByteArray t = text, b = binary;
        for (int k = 0; k < 8; ++k) {
            t[int(rng() % uint32_t(t.size()))] = char(rng() % 256);
            b[int(rng() % uint32_t(b.size()))] = char(rng() % 256);
        }
        if (round % 3 == 0)
            b.truncate(int(rng() % uint32_t(b.size())));
        std::vector<GeoPoint> lists[2];
        lists[0] = readGlobeText(t);
        try {
            RecordReader r(b, QStringLiteral("mutated"));
            lists[1] = readGlobeList(r).points.items;
        } catch (const Failure&) {
        }
        for (const auto& l : lists) {
            const GlobeCoast c = buildGlobeCoast(l, true);
            MapView v;
            v.globeAngleX = any(rng);
            v.globeAngleY = round % 5 == 0 ? std::nanf("") : any(rng);
            v.globeAngleZ = any(rng);
            const int radii[] = {0, 1, 7, 400, 16380, 100000};
            v.globeRadius = radii[round % 6];
            v.globeMatrix = globeRotation(v.globeAngleX, v.globeAngleY, v.globeAngleZ);
            projectGlobeCoast(c, v.globeMatrix, v.globeRadius, round % 2 == 0, out);
            for (const GlobePartOutline& p : out.parts)
                ASSERT_LE(size_t(p.first + p.count), out.points.size());
            for (const CoastStretch& s : globeCoastStretches(out))
                ASSERT_LT(size_t(s.part), out.parts.size());
        }
    }
}

TEST(GlobeOverlayInput, LongRoutesAndOddViewsDrawWithinTheSurface)
{
    std::vector<GeoPoint> route(1);
    for (int i = 0; i < 40000; ++i)
        route.push_back({float(-180 + 360.0 * i / 40000), float(60 * std::sin(i * 0.01))});
    route[20000] = {calcTrackSeparator, calcTrackSeparator};
    struct Case { const char* name; int32_t radius; float angle; int32_t centre; };
    for (Case c : {Case{"ordinary", 400, 30, 500}, {"radius 0", 0, 30, 500}, {"above the ceiling", 100000, 30, 500},
                   {"NaN angle", 400, std::nanf(""), 500}, {"centre far off", 400, 30, 2000000000}}) {
        SCOPED_TRACE(c.name);
        MapDrawInput in;
        in.view.globeRadius = c.radius;
        in.view.globeAngleX = c.angle;
        in.view.globeCenterX = c.centre;
        in.view.globeCenterY = c.centre;
        in.view.globeMatrix = globeRotation(c.angle, 0, 0);
        in.layers = MapLayers{};
        in.scene.route = route;
        in.scene.routeValid = true;
        RecordingSurface rec(1000, 1000);
        GlobeDrawOptions o;
        o.hatch = true;
        GlobeOutline outline;
        projectGlobeCoast(buildGlobeCoast(capRing(0, 0, 40), false), in.view.globeMatrix,
                          in.view.globeRadius, true, outline);
        drawGlobeBaseMap(rec, in, outline, o);
        drawGlobeOverlays(rec, in, o);
        size_t routePoints = 0;
        for (const auto& call : rec.calls)
            if (call.kind == RecordingSurface::Kind::Polyline && call.pen.width == 4)
                routePoints += call.points.size();
        if (QLatin1String(c.name) == QLatin1String("ordinary")) {
            EXPECT_GT(routePoints, 10000u);  // the visible half of the route, in runs
        }
        EXPECT_LE(routePoints, route.size());
    }
}

// The fast globe takes the slow list's islands that lie in its lakes, in
// place of its own, between its lakes and its ponds; an island cut at a tile
// edge keeps the cut out of its coast at every thinning.
TEST(GlobeCoastList, TheFastGlobeDrawsTheSlowListsIslandsInItsLakes)
{
    auto closed = [](std::vector<GeoPoint> ring, float marker) {
        ring.push_back({marker, 0});
        return ring;
    };
    auto join = [](std::initializer_list<std::vector<GeoPoint>> parts) {
        std::vector<GeoPoint> list;
        for (const auto& p : parts)
            list.insert(list.end(), p.begin(), p.end());
        return list;
    };
    const auto land = closed(capRing(20, 50, 20), globeLandMarker);
    const auto lake = closed(capRing(15, 50, 5), globeWaterMarker);
    const auto pond = closed(capRing(16.5, 50, 0.2), globeWaterMarker);
    const std::vector<GeoPoint> fast = join({land, lake, closed(capRing(16.5, 50, 1), globeLandMarker), pond});
    // An island cut at 15 degrees into two tiles, a small one beside it and
    // one on the land, in no lake.
    const std::vector<GeoPoint> cutWest{{15, 49}, {13, 49}, {12, 50}, {13, 51}, {15, 51}, {15, 50}, {globeLandMarker, 0}};
    const std::vector<GeoPoint> cutEast{{15, 51}, {17, 51}, {18, 50}, {17, 49}, {15, 49}, {15, 50}, {globeLandMarker, 0}};
    const std::vector<GeoPoint> slow = join({land, lake, cutWest, cutEast, closed(capRing(13, 47.5, 0.5), globeLandMarker),
                                             closed(capRing(35, 55, 1), globeLandMarker)});

    const GlobeCoast coast = buildFastGlobeCoast(fast, slow);
    ASSERT_EQ(coast.parts.size(), 6u);
    const bool water[] = {false, true, false, false, false, true};
    const int32_t counts[] = {360, 360, 6, 6, 360, 360};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(coast.parts[i].water, water[i]) << i;
        EXPECT_EQ(coast.parts[i].count, counts[i]) << i;
        EXPECT_EQ(coast.parts[i].tileEdges, i == 2 || i == 3) << i;
    }
    // Without the slow list the fast list's own island stays.
    const GlobeCoast alone = buildFastGlobeCoast(fast, {});
    ASSERT_EQ(alone.parts.size(), 4u);
    EXPECT_FALSE(alone.parts[2].water);
    EXPECT_TRUE(alone.parts[3].water);

    // The cut is no coast, kept whole at every thinning.
    for (int radius : {2200, 1100, 730}) {
        const MapView v = globeViewFacing(15, 50, radius, 2 * radius + 100, 2 * radius + 100);
        GlobeOutline outline;
        projectGlobeCoast(coast, v.globeMatrix, v.globeRadius, true, outline);
        ASSERT_EQ(outline.parts.size(), 6u);
        for (size_t part : {2u, 3u}) {
            const GlobePartOutline& p = outline.parts[part];
            int coastSegments = 0;
            for (int32_t i = 0; i < p.count; ++i) {
                const QPointF a = outline.points[size_t(p.first + i)];
                const QPointF b = outline.points[size_t(p.first + (i + 1) % p.count)];
                // The cut is the screen's vertical middle.
                const bool alongCut = std::fabs(a.x()) < 1e-3 && std::fabs(b.x()) < 1e-3;
                if (outline.coast[size_t(p.first + i)] != 0) {
                    EXPECT_FALSE(alongCut) << radius << " part " << part << " segment " << i;
                    ++coastSegments;
                }
            }
            EXPECT_GE(coastSegments, 2) << radius;
            EXPECT_GE(p.count, 3) << radius;
        }
    }
}
