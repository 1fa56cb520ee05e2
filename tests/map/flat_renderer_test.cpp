// The base map renderer on the test data folder: land polygons and coasts,
// the split of a polygon across the map edge, inner waters with islands and
// the size test, relief bands and Escape, colours, and refusing bad data.
#include "map/flat_renderer.h"
#include "map/map_data.h"
#include "map/recording_surface.h"
#include "map_fixture.h"

#include "core/failure.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace crv;
using crvtest::MapFixture;
using Kind = RecordingSurface::Kind;

namespace {

struct Rendered {
    RecordingSurface surface;
    MapView view;
    BaseMapColours colours;

    Rendered(int w, int h) : surface(w, h) {}

    std::vector<const RecordingSurface::Call*> of(Kind k, uint32_t fill = 0xFFFFFFFF) const
    {
        std::vector<const RecordingSurface::Call*> out;
        for (const auto& c : surface.calls)
            if (c.kind == k && (fill == 0xFFFFFFFF || c.fill == fill))
                out.push_back(&c);
        return out;
    }
};

class FlatRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fixture = MapFixture::standard();
        fixture.write(dir.path());
        // The drawing input is built here by hand: nothing shared is set up.
        in.style.landColor = fromRgb(200, 180, 120);
        in.style.seaColor = fromRgb(100, 150, 250);
        in.style.coastColor = fromRgb(10, 10, 10);
        in.style.backColor = fromRgb(1, 2, 3);
    }

    void load(bool relief = false)
    {
        in.layers.relief = relief;
        loadFlatMapData(data, dir.path(), relief);
    }

    // Loads a map of these coasts alone, from a folder of its own.
    void loadCoasts(MapFixture f)
    {
        f.lakePoints.push_back({0, 0});
        f.relief.resize(288);
        f.write(own.path());
        loadFlatMapData(data, own.path(), false);
    }

    // Renders with the world picture 2S x S placed at the given offsets.
    void render(Rendered& r, int32_t s, int cm, int32_t ox = 0, int32_t oy = 0)
    {
        in.view.scale = s;
        in.view.centralMeridian = int16_t(cm);
        in.view.offsetX = ox;
        in.view.offsetY = oy;
        BaseMapResult result = drawFlatBaseMap(r.surface, data, in);
        r.view = result.view;
        r.colours = result.colours;
    }

    QTemporaryDir dir, own;
    MapFixture fixture;
    MapData data;
    MapDrawInput in;
    const MapStyle& style = in.style;
};

}  // namespace

TEST_F(FlatRendererTest, DrawsLandAndCoastsInTheStyleColours)
{
    load();
    Rendered r(1800, 900);
    render(r, 900, 0);
    EXPECT_EQ(r.colours.land, style.landColor);  // the colours used come back
    EXPECT_EQ(r.colours.water, style.seaColor);
    EXPECT_EQ(r.colours.coast, style.coastColor);
    // Island A: lon 10..20 east (x = 900 + 50..100), lat 0..10 (y = 450 - 0..50).
    auto land = r.of(Kind::Polygon, style.landColor);
    bool islandA = false;
    for (auto* c : land) {
        QRect b = QPolygon(QList<QPoint>(c->points.begin(), c->points.end())).boundingRect();
        if (b == QRect(QPoint(950, 400), QPoint(1000, 450)))
            islandA = true;
    }
    EXPECT_TRUE(islandA);
    auto coasts = r.of(Kind::Polyline);
    EXPECT_GE(coasts.size(), 3u);
    for (auto* c : coasts)
        EXPECT_EQ(c->pen.colour, style.coastColor);
}

TEST_F(FlatRendererTest, PolygonAcrossTheMapEdgeAppearsOnBothSides)
{
    load();
    Rendered r(1800, 900);
    render(r, 900, 0);  // the whole world: the map edge at x = 0 and x = 1800
    // Island B spans 175 W to 175 E: 5 degrees (25 px) at each edge.
    int left = 0, right = 0;
    for (auto* c : r.of(Kind::Polygon, style.landColor)) {
        QRect b = QPolygon(QList<QPoint>(c->points.begin(), c->points.end())).boundingRect();
        if (b.top() == 450 && b.bottom() == 500) {
            if (b.left() <= 0 && b.right() == 25)
                ++left;
            if (b.left() == 1775 && b.right() >= 1800)
                ++right;
        }
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    // Centred on the map edge (cm 180 after normalising), it is drawn whole.
    Rendered r2(1800, 900);
    render(r2, 1800, 0, -900, -450);
    EXPECT_EQ(r2.view.centralMeridian, 0);
}

TEST_F(FlatRendererTest, InnerWatersIslandsAndSizeTest)
{
    load();
    Rendered big(1800, 900);
    render(big, 6000, 0, -6000 + 900 - 6000 * 45 / 180, -3000 + 450 + 6000 * 45 / 180);
    auto water = big.of(Kind::Polygon, style.seaColor);
    auto land = big.of(Kind::Polygon, style.landColor);
    EXPECT_EQ(water.size(), 1u);  // the lake
    EXPECT_EQ(land.size(), 1u);   // its island, in the land colour
    // At a small scale the lake (span 4 points) is left out.
    Rendered small(1800, 900);
    render(small, 900, 0);
    EXPECT_TRUE(small.of(Kind::Polygon, style.seaColor).empty());
}

TEST_F(FlatRendererTest, ReliefBandsAndEscape)
{
    load(true);
    Rendered r(1800, 900);
    render(r, 900, 0);
    EXPECT_EQ(r.colours.water, topoWaterColour);  // the pale water below scale 10000
    // The bands come as one picture of the target's size, beneath the land.
    auto pictures = r.of(Kind::Image);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->picture.size(), QSize(1800, 900));
    EXPECT_LT(pictures[0], r.of(Kind::Polygon, style.landColor).front());
    EXPECT_TRUE(r.of(Kind::Dots).empty());

    // Escape ends the pass after the first visited record.
    int polls = 0;
    in.escapePressed = [&] { ++polls; return true; };
    Rendered e(1800, 900);
    render(e, 3000, 0, -3000 + 900, -1500 + 450);
    EXPECT_EQ(polls, 1);

    // Not below scale 10000 on the screen.
    Rendered z(1800, 900);
    render(z, 10000, 0, -10000 + 900, -5000 + 450);
    EXPECT_TRUE(z.of(Kind::Image).empty());
}

TEST_F(FlatRendererTest, PointFilesReopenAfterBeingClosed)
{
    load();
    data.coastPoints.close();
    data.lakePoints.close();
    EXPECT_TRUE(data.coastPoints.ensureOpen());
    EXPECT_TRUE(data.lakePoints.ensureOpen());
    Rendered r(1800, 900);
    render(r, 900, 0);
    EXPECT_FALSE(r.of(Kind::Polygon, style.landColor).empty());
}

TEST_F(FlatRendererTest, BadIndexOrMissingFileLeavesTheDataAsItWas)
{
    load();
    const size_t before = data.coastIndex.size();

    // A run beyond the point file.
    MapFixture bad = MapFixture::standard();
    bad.coast.push_back(crvtest::makeRecord(0, 1, -1, 0, {crvtest::makePart({{1, 999, 0}})}));
    QTemporaryDir other;
    bad.write(other.path());
    EXPECT_THROW(loadFlatMapData(data, other.path(), false), Failure);
    EXPECT_EQ(data.coastIndex.size(), before);
    EXPECT_TRUE(data.coastPoints.isOpen());

    // A missing file.
    QTemporaryDir empty;
    try {
        loadFlatMapData(data, empty.path(), false);
        FAIL() << "loaded from an empty folder";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), FailureNo::FileNotFound);
    }
    EXPECT_EQ(data.coastIndex.size(), before);
}

TEST_F(FlatRendererTest, ShoreRunsAreThinnedAndEndAtTheirLastPointCutRunsAreNot)
{
    // One part: a shore run of points 1..14 and a cut run 14..16 back to
    // the start.
    MapFixture f;
    for (int i = 0; i < 14; ++i)
        f.coastPoints.push_back({-0.5f * float(i), 1.f});
    f.coastPoints.push_back({-6.5f, 0.f});
    f.coastPoints.push_back({0.f, 0.f});
    f.coast.push_back(crvtest::makeRecord(0, 1, -7, 0, {crvtest::makePart({{1, 14, 0}, {14, 16, 1}})}));
    loadCoasts(f);

    Rendered r(2000, 1000);
    // S = 16667: the point step is 3 (50000 / S).
    render(r, 16667, 0, -16667 + 1000 - int32_t(16667 / 180.0 * 3.5), -16667 / 2 + 500);
    auto polys = r.of(Kind::Polygon, style.landColor);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->points.size(), 8u);  // points 1, 4, 7, 10, 13, 14, then 15, 16 (14 is shared)
    auto coasts = r.of(Kind::Polyline);
    ASSERT_EQ(coasts.size(), 1u);  // the cut run is never outlined
    EXPECT_EQ(coasts[0]->points.size(), 6u);
    EXPECT_EQ(coasts[0]->points.back(), polys[0]->points[5]);
}

// A shore run too short for four pieces at the point step keeps four: a
// small island cut at a cell border, its shore of 9 points at a step of 24,
// would otherwise keep only its two ends on the border and show as a
// straight line along it.
TEST_F(FlatRendererTest, AShortShoreRunKeepsFourPiecesWhateverTheStep)
{
    MapFixture f;
    for (int i = 0; i <= 8; ++i) {
        const double a = 3.14159265 * i / 8;
        f.coastPoints.push_back({-float(1.0 + std::cos(a)), float(std::sin(a))});
    }
    f.coastPoints.push_back({0.f, 0.f});
    f.coast.push_back(crvtest::makeRecord(0, 1, -2, 0, {crvtest::makePart({{1, 9, 0}, {9, 10, 1}})}));
    loadCoasts(f);

    Rendered r(2000, 1000);
    // S = 2083: the point step is 24 (50000 / S).
    render(r, 2083, 0, -2083 + 1000 - int32_t(2083 / 180.0), -2083 / 2 + 500);
    auto coasts = r.of(Kind::Polyline);
    ASSERT_EQ(coasts.size(), 1u);
    EXPECT_EQ(coasts[0]->points.size(), 5u);  // points 1, 3, 5, 7, 9
}

TEST_F(FlatRendererTest, UnusablePointsAreLeftOut)
{
    MapFixture f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    f.coastPoints = {{-10, 0}, {1e30f, 5}, {-20, 0}, {nan, 3}, {-20, 10}, {-10, 10}, {-10, 0}};
    f.coast.push_back(crvtest::makeRecord(-10, 10, -20, 0, {crvtest::makePart({{1, 7, 1}})}));
    f.lakePoints.push_back({0, 0});
    f.relief.resize(288);
    QTemporaryDir d;
    f.write(d.path());
    loadFlatMapData(data, d.path(), false);
    Rendered r(1800, 900);
    render(r, 900, 0);
    auto polys = r.of(Kind::Polygon, style.landColor);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->points.size(), 5u);
}

TEST_F(FlatRendererTest, GeographicNamesAreLoadedWithTheirLargeScaleSplit)
{
    load();
    ASSERT_EQ(data.geoNames.size(), 2u);
    EXPECT_EQ(data.firstLargeScaleName, 1);
}

TEST_F(FlatRendererTest, PartsNoLargerThanAPixelAreSpecks)
{
    MapFixture f;
    // An island 0.05 degrees wide at 30 E 10 N.
    for (GeoPoint g : {GeoPoint{-30, 10}, {-30.05f, 10}, {-30.05f, 10.05f}, {-30, 10.05f}, {-30, 10}})
        f.coastPoints.push_back(g);
    f.coast.push_back(crvtest::makeRecord(-30, 11, -31, 10, {crvtest::makePart({{1, 5, 0}})}));
    f.lakePoints.push_back({0, 0});
    f.relief.resize(288);
    QTemporaryDir d;
    f.write(d.path());
    loadFlatMapData(data, d.path(), false);
    Rendered r(1800, 900);
    render(r, 900, 0);
    EXPECT_TRUE(r.of(Kind::Polygon).empty());
    auto dots = r.of(Kind::Dots);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0]->fill, style.coastColor);
    ASSERT_EQ(dots[0]->fpoints.size(), 1u);
    EXPECT_EQ(dots[0]->fpoints[0], QPointF(900 + 150, 450 - 50));
    // Zoomed in, the same island is a polygon with its coast.
    Rendered z(1800, 900);
    render(z, 90000, 0, -90000 + 900 - 90000 / 180 * 30, -45000 + 450 + 90000 / 180 * 10);
    EXPECT_EQ(z.of(Kind::Polygon, style.landColor).size(), 1u);
    EXPECT_EQ(z.of(Kind::Polyline).size(), 1u);
}
