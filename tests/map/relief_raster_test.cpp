// The relief bands of the topographic view: the file's dots read into the
// band grid (darker bands and later records on top, bad files refused), the
// depth fields painted closed at every scale the map shows them, the picture
// kept for an unchanged view, and Escape ending the pass after a record.
#include "map/flat_renderer.h"
#include "map/map_data.h"
#include "map/relief_raster.h"
#include "map_fixture.h"

#include "core/failure.h"
#include "core/settings_state.h"
#include "settings/settings_files.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace crv;
using crvtest::MapFixture;

namespace {

// Every cell of a block of whole degrees (west-positive longitudes lonWest
// down to lonEast, latitudes latNorth down to latSouth) as a dot at its
// centre, in a scattered order as the relief file stores them.
std::vector<GeoPoint> blockDots(int lonWest, int lonEast, int latNorth, int latSouth)
{
    std::vector<GeoPoint> dots;
    const int cols = (lonWest - lonEast) * reliefCellsPerDegree;
    const int rows = (latNorth - latSouth) * reliefCellsPerDegree;
    for (int i = 0; i < cols * rows; ++i) {
        const int k = int((int64_t(i) * 7919) % (cols * rows));  // 7919 is prime to the count
        const int c = k % cols, r = k / cols;
        dots.push_back({float(lonWest - (c + 0.5) / reliefCellsPerDegree),
                        float(latNorth - (r + 0.5) / reliefCellsPerDegree)});
    }
    return dots;
}

void setBand(ReliefRecord& rec, int band, const std::vector<GeoPoint>& dots)
{
    StoredPointList& list = rec.bands[size_t(band)];
    list.count = int32_t(dots.size());
    list.points.dimensioned = true;
    list.points.lowerBound = 0;
    list.points.items = {{0, 0}};  // subscript 0 is never drawn
    list.points.items.insert(list.points.items.end(), dots.begin(), dots.end());
}

ReliefRecord emptyRecord(int lon1, int lat1, int lon2, int lat2)
{
    ReliefRecord rec{lon1, lat1, lon2, lat2, {}};
    for (StoredPointList& b : rec.bands) {
        b.count = -1;
        b.points.dimensioned = false;
    }
    return rec;
}

QByteArray reliefBytes(const std::vector<ReliefRecord>& records)
{
    RecordWriter w;
    writeRelief(w, records);
    return w.data();
}

QRgb rgbOf(uint32_t colour)
{
    return toQColor(colour).rgb();
}

class ReliefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fixture = MapFixture::standard();
        for (size_t i = 1; i < fixture.relief.size(); ++i)
            fixture.relief[i] = emptyRecord(0, 0, 0, 0);
        // Record 1: 20 to 30 degrees east, 20 to 30 north, deep (band 1) in
        // its western half and shallow (band 4) in its eastern half.
        fixture.relief[1] = emptyRecord(-20, 30, -30, 20);
        setBand(fixture.relief[1], 1, blockDots(-20, -25, 30, 20));
        setBand(fixture.relief[1], 4, blockDots(-25, -30, 30, 20));
        // Record 2: band 2 from 30 to 40 degrees east.
        fixture.relief[2] = emptyRecord(-30, 30, -40, 20);
        setBand(fixture.relief[2], 2, blockDots(-30, -40, 30, 20));
        fixture.write(dir.path());
        in.style = defaultConfigSettings().screenMapStyle;
        in.layers.relief = true;
        loadFlatMapData(data, dir.path(), true);
    }

    // The base map of a w x h picture at scale s centred on (lon, lat).
    QImage render(int32_t s, float lon, float lat, int w = 1200, int h = 800, bool printer = false)
    {
        QImage img(w, h, QImage::Format_RGB32);
        QPainter p(&img);
        PainterSurface surface(p, w, h, printer);
        MapView v = defaultConfigSettings().mapView;
        v.scale = s;
        v.centralMeridian = 0;
        v.offsetX = 0;
        v.offsetY = 0;
        centreFlatView(v, lon, lat, w, h);
        in.view = v;
        in.target.kind = printer ? DrawTargetKind::Page : DrawTargetKind::Screen;
        in.target.printerFound = printer;
        view = drawFlatBaseMap(surface, data, in).view;  // as the renderer normalised it
        return img;
    }

    // Pixels whose whole square lies inside the block, checked to be of the
    // colour; the count of the others.
    int offPixels(const QImage& img, float lonWest, float lonEast, float latNorth, float latSouth, uint32_t colour)
    {
        const FlatProjection proj = FlatProjection::of(view);
        const auto x0 = int(std::ceil(proj.x(relativeLon(lonWest, view.centralMeridian))));
        const auto x1 = int(std::floor(proj.x(relativeLon(lonEast, view.centralMeridian)))) - 1;
        const auto y0 = int(std::ceil(proj.y(latNorth)));
        const auto y1 = int(std::floor(proj.y(latSouth))) - 1;
        EXPECT_LT(x0, x1);
        EXPECT_LT(y0, y1);
        int off = 0;
        for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(img.width() - 1, x1); ++x)
                off += img.pixel(x, y) != rgbOf(colour);
        return off;
    }

    QTemporaryDir dir;
    MapFixture fixture;
    MapData data;
    MapDrawInput in;
    MapView view;
};

}  // namespace

TEST_F(ReliefTest, DepthFieldsCloseAtEveryScaleTheMapShowsThem)
{
    struct Case { int32_t s; bool printer; };
    for (Case c : {Case{600, false}, {800, false}, {1000, false}, {2099, false}, {2100, false}, {4000, false},
                   {9999, false}, {20000, true}}) {
        SCOPED_TRACE(c.s);
        const QImage img = render(c.s, -30.f, 25.f, 1200, 800, c.printer);
        // Whole pixels inside each field, one cell in from the field's edges.
        const float e = 1.f / reliefCellsPerDegree;
        EXPECT_EQ(offPixels(img, -20 - e, -25 + e, 30 - e, 20 + e, reliefBandColours[1]), 0);
        EXPECT_EQ(offPixels(img, -25 - e, -30 + e, 30 - e, 20 + e, reliefBandColours[4]), 0);
        EXPECT_EQ(offPixels(img, -30 - e, -40 + e, 30 - e, 20 + e, reliefBandColours[2]), 0);
        // Beside the fields the pale water shows.
        EXPECT_EQ(offPixels(img, -20 - e, -40 + e, 39, 31, topoWaterColour), 0);
    }
}

TEST_F(ReliefTest, EscapeEndsThePassAfterTheFirstPaintedRecord)
{
    int polls = 0;
    in.escapePressed = [&] { ++polls; return true; };
    QImage img = render(4000, -30.f, 25.f);
    EXPECT_EQ(polls, 1);
    const float e = 1.f / reliefCellsPerDegree;
    EXPECT_EQ(offPixels(img, -20 - e, -25 + e, 30 - e, 20 + e, reliefBandColours[1]), 0);  // record 1
    EXPECT_EQ(offPixels(img, -30 - e, -40 + e, 30 - e, 20 + e, topoWaterColour), 0);       // not record 2

    // Without Escape the same view paints both; the cut picture was not kept.
    polls = 0;
    in.escapePressed = [&] { ++polls; return false; };
    img = render(4000, -30.f, 25.f);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(offPixels(img, -30 - e, -40 + e, 30 - e, 20 + e, reliefBandColours[2]), 0);
    // The finished picture is kept: the same view again is blitted unpolled,
    // a scrolled view is painted anew.
    polls = 0;
    img = render(4000, -30.f, 25.f);
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(offPixels(img, -30 - e, -40 + e, 30 - e, 20 + e, reliefBandColours[2]), 0);
    img = render(4000, -31.f, 25.f);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(offPixels(img, -20 - e, -25 + e, 30 - e, 20 + e, reliefBandColours[1]), 0);
}

TEST(ReliefGrid, DarkerBandsAndLaterRecordsLieOnTop)
{
    std::vector<ReliefRecord> records(size_t(MapLimits::ReliefRecords), emptyRecord(0, 0, 0, 0));
    const GeoPoint a{-10.04f, 5.04f}, b{-10.2f, 5.04f}, far{175.f, -60.f};
    setBand(records[0], 0, {{-1.f, 1.f}});  // record 0 is never drawn
    setBand(records[1], 5, {a, b});
    setBand(records[1], 3, {a});            // darker than band 5 in the same cell
    setBand(records[2], 4, {b, far});       // a later record over record 1
    setBand(records[3], 2, {{400.f, 0.f}, {10.f, 95.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}});
    const ReliefGrid g = ReliefGrid::read(reliefBytes(records), QStringLiteral("wrc5ex"));
    auto at = [&](GeoPoint p) { return g.band(ReliefGrid::rowOf(p.lat), ReliefGrid::columnOf(p.lon)); };
    EXPECT_EQ(at(a), 3);
    EXPECT_EQ(at(b), 4);
    EXPECT_EQ(at(far), 4);
    EXPECT_EQ(at({-1.f, 1.f}), noReliefBand);
    EXPECT_FALSE(g.records()[3].hasDots);  // dots off the globe are left out
    // Record 2's cells run the short way round, across the date meridian.
    const ReliefRecordCells& r2 = g.records()[2];
    EXPECT_TRUE(r2.hasDots);
    EXPECT_EQ(r2.firstColumn, ReliefGrid::columnOf(175.0));
    EXPECT_EQ(r2.columnCount, ReliefGrid::columnOf(-10.2) - ReliefGrid::columnOf(175.0) + 1);
    EXPECT_EQ(r2.firstRow, ReliefGrid::rowOf(5.04));
    EXPECT_EQ(r2.lastRow, ReliefGrid::rowOf(-60.0));
}

TEST(ReliefGrid, RefusesAFileThatDoesNotHoldItsRecords)
{
    std::vector<ReliefRecord> records(size_t(MapLimits::ReliefRecords), emptyRecord(0, 0, 0, 0));
    setBand(records[7], 1, {{-1.f, 1.f}, {-2.f, 2.f}});
    const QByteArray good = reliefBytes(records);
    ASSERT_NO_THROW(ReliefGrid::read(good, {}));

    std::vector<ReliefRecord> beyond = records;
    beyond[7].bands[1].count = 3;  // one dot more than stored
    std::vector<ReliefRecord> undimensioned = records;
    undimensioned[9].bands[0] = StoredPointList{2, {false, 0, {}}};
    std::vector<ReliefRecord> fromTwo = records;
    fromTwo[7].bands[1].points.lowerBound = 2;
    struct Case { const char* what; QByteArray bytes; };
    for (const Case& c : {Case{"trailing byte", good + "x"}, {"cut short", good.left(good.size() - 3)},
                          {"half", good.left(good.size() / 2)}, {"count beyond the dots", reliefBytes(beyond)},
                          {"count without dots", reliefBytes(undimensioned)}, {"dot 1 missing", reliefBytes(fromTwo)},
                          {"empty", QByteArray()}}) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(ReliefGrid::read(c.bytes, QStringLiteral("wrc5ex")), Failure);
    }
    QByteArray twoDims = good;
    // Record 0's first band: count -1, then its dimension count.
    twoDims[16 + 4] = 2;
    EXPECT_THROW(ReliefGrid::read(twoDims, {}), Failure);
}
