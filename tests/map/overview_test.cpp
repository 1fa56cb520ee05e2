// The small overview map: the rectangle across 180 degrees, panning, zooming
// to a drawn rectangle, the globe click, the zoom bar's marker, clicks and
// drag caption, and a bad world picture; then the window end to end on the
// test map.
#include "map/map_data.h"
#include "map/map_projection.h"
#include "map/overview_geometry.h"
#include "map/overview_picture.h"
#include "map/draw_surface.h"
#include "map/ui/map_window.h"
#include "map/ui/overview_map.h"
#include "map_fixture.h"

#include "core/error_report.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "settings/settings_files.h"
#include "testsupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Exercises the overview map on three levels: pure geometry with tables of expected numbers,
// reading and drawing of pictures, and a live overview joined to a map window. At scale S the
// world is 2S units wide and S high, x runs east from 180 degrees west, and west longitudes and
// north latitudes are positive. In the window tests synthetic mouse events go to the picture or
// the zoom bar, and the results are read from the global mapView, the overview's rectangle, marker
// and caption, and the recorded messages. Those tests share globals such as flatMapView (-1 flat,
// 0 globe) and the trip, so the fixture puts the view, trip count and track flag in a known state
// before it loads the map and builds the overview.
TEST(OverviewGeometry, ViewRectangleWrapsAcross180Degrees)
{
    // Scale 600: the world is 1200 x 600 units, shown on 300 x 150 pixels.
    struct Case {
        const char* name;
        QRectF requested;
        QRectF main;
        std::optional<QRectF> wrap;
    };
    // The main part starts inside the world and may run past its right edge. From 1000 a width of
    // 400 ends at 1400, 200 beyond 1200, so the wrap part ends at 200. It starts at -10, outside
    // the picture, which makes it 210 wide. A left edge of -100 becomes 1100, the overhang 300 and
    // the wrap part 310 wide; a left edge of 1300 becomes 100 and needs no wrap part.
    const Case cases[] = {
        {"inside", {100, 50, 400, 200}, {100, 50, 400, 200}, std::nullopt},
        {"past 180 east", {1000, 50, 400, 200}, {1000, 50, 400, 200}, QRectF(-10, 50, 210, 200)},
        {"left of 180 west", {-100, 50, 400, 200}, {1100, 50, 400, 200}, QRectF(-10, 50, 310, 200)},
        {"beyond the right edge", {1300, 0, 400, 200}, {100, 0, 400, 200}, std::nullopt},
        // Too small to see: at least 3·aspect by 3 pixels (4 units a pixel).
        {"tiny", {10, 10, 1, 1}, {10, 10, 24, 12}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewRectPlacement p = placeViewRect(c.requested, 600, 300, 150, 2.0);
        EXPECT_EQ(p.main, c.main);
        // Both must agree on whether there is a wrap part before either is dereferenced; the
        // ASSERT leaves the test on a mismatch.
        ASSERT_EQ(p.wrap.has_value(), c.wrap.has_value());
        if (c.wrap) {
            EXPECT_EQ(*p.wrap, *c.wrap);
        }
    }
    // A picture without size has no minimum and no division by zero.
    ViewRectPlacement p = placeViewRect({10, 10, 1, 1}, 600, 0, 0, 2.0);
    // Units per pixel would be 1200 / 0 here, so the minimum size is left out and the requested
    // rectangle comes back as it is.
    EXPECT_EQ(p.main, QRectF(10, 10, 1, 1));
}

TEST(OverviewGeometry, PanningPutsTheViewWhereTheRectangleWasDropped)
{
    // The drop position is given in overview units, which start at 180 degrees whatever the map's
    // central meridian. Panning has to convert to the map's own offset and viewRectOf has to
    // convert back, so the same left edge must come out for 0, 90 and -170.
    for (int16_t cm : {int16_t(0), int16_t(90), int16_t(-170)}) {
        SCOPED_TRACE(cm);
        MapView v;
        v.scale = 600;
        v.centralMeridian = cm;
        panViewTo(v, 250.4, 40);
        const QRectF r = viewRectOf(v, 1000, 500);
        EXPECT_NEAR(r.left(), 250.4, 1) << "offsets are whole pixels";
        EXPECT_EQ(r.top(), 40);
        EXPECT_EQ(r.size(), QSizeF(1000, 500));
    }
    // The top stays in the picture while dragging.
    EXPECT_EQ(clampDragY(-30, 20, 100, 600), 20);    // top at 0
    // The arguments are the pointer, its distance below the rectangle's top, the rectangle's
    // height and the world's height. A pointer at 590 would put the top at 570 and the bottom at
    // 670; with the bottom held at 600 the top is 500 and the pointer counts as 520.
    EXPECT_EQ(clampDragY(590, 20, 100, 600), 520);   // bottom at S
    EXPECT_EQ(clampDragY(300, 20, 100, 600), 300);
}

TEST(OverviewGeometry, RubberBandFollowsThePointerWithTheWindowsAspect)
{
    // The anchor stays a corner of the band in each direction: dragging left or up makes it the
    // right or bottom corner.
    const QPointF a(2000, 1000);
    struct Case {
        const char* name;
        QPointF pointer;
        QRectF band;
    };
    // Saved width 1000 at scale 2000 with ceiling 200000: at least 10 wide.
    const Case cases[] = {
        {"right down", {2300, 1100}, {2000, 1000, 300, 150}},
        {"left down", {1700, 1100}, {1700, 1000, 300, 150}},
        {"right up", {2300, 900}, {2000, 850, 300, 150}},
        {"left up", {1700, 900}, {1700, 850, 300, 150}},
        {"narrower than the ceiling", {2003, 1100}, {2000, 1000, 10, 5}},
        {"narrower to the left", {1998, 1100}, {1990, 1000, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width follows the pointer's horizontal distance, and the height is that width times
        // 500 / 1000; the pointer's own y decides just between up and down. So 300 across gives
        // 150 high although the pointer moved 100. The least width is 1000 * 2000 / 200000 = 10,
        // and to the left it is laid off from the anchor: 2000 - 10 = 1990.
        std::optional<QRectF> r = rubberBandRect(a, c.pointer, 1000, 2000, 200000, 1000, 500);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->left(), c.band.left(), 1e-9);
        EXPECT_NEAR(r->top(), c.band.top(), 1e-9);
        EXPECT_NEAR(r->width(), c.band.width(), 1e-9);
        EXPECT_NEAR(r->height(), c.band.height(), 1e-9);
    }
    // Without a horizontal move there is no band at all, not one of the least width, although the
    // pointer went 100 down.
    EXPECT_FALSE(rubberBandRect(a, {2000, 1100}, 1000, 2000, 200000, 1000, 500)) << "no horizontal move";
    // The band's shape comes from the map window, so a window of 0 x 0 yields no rectangle.
    EXPECT_FALSE(rubberBandRect(a, {2300, 1100}, 1000, 2000, 200000, 0, 0)) << "map window without size";
}

TEST(OverviewGeometry, ZoomToARectangleKeepsTheScaleBetweenOneAndTheCeiling)
{
    // bandHeight is what the drawn band covers in units of the old scale, and viewHeight is the
    // map window's height; their ratio is the zoom factor.
    struct Case {
        const char* name;
        int32_t scale;
        double left, top, viewHeight, bandHeight;
        int32_t wantScale, wantOffsetX, wantOffsetY;
    };
    // The factor is viewHeight / bandHeight, and the corner is multiplied by it and negated. 500 /
    // (500 / 3) is 3, so scale 2000 becomes 6000 and corner (2000, 1000) becomes offset (-6000,
    // -3000). In the wide band 2 * 10 / 40 is 0.5, which is raised to 1; 150000 * 5 is cut to
    // 200000.
    const Case cases[] = {
        {"three times", 2000, 2000, 1000, 500, 500.0 / 3, 6000, -6000, -3000},
        {"press and release: same scale, corner moves", 600, 300, 40, 500, 500, 600, -300, -40},
        {"wide band at a small scale", 2, 0.5, 0.25, 10, 40, 1, 0, 0},
        {"beyond the ceiling", 150000, 100, 100, 500, 100, 200000, -500, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapView v;
        v.scale = c.scale;
        ASSERT_TRUE(zoomViewToRect(v, c.left, c.top, c.viewHeight, c.bandHeight, flatZoomCeiling));
        EXPECT_NEAR(v.scale, c.wantScale, 1);
        EXPECT_GE(v.scale, 1);
        EXPECT_NEAR(v.offsetX, c.wantOffsetX, 1);
        EXPECT_NEAR(v.offsetY, c.wantOffsetY, 1);
    }
    MapView v;
    v.scale = 600;
    v.offsetX = 7;
    // A band without height would divide by zero and a view without height would give scale 0.
    // Both are refused with false before anything is written, which the old scale and offset below
    // confirm.
    EXPECT_FALSE(zoomViewToRect(v, 1, 1, 500, 0, flatZoomCeiling));
    EXPECT_FALSE(zoomViewToRect(v, 1, 1, 0, 100, flatZoomCeiling));
    EXPECT_EQ(v.scale, 600);
    EXPECT_EQ(v.offsetX, 7);
}

TEST(OverviewGeometry, GlobeClickPositionWrapsIntoTheWorld)
{
    struct Case {
        double x, y;
        float lon, lat;
    };
    // One unit is 360 / 1200 = 0.3 degrees. At x = -12 the longitude is 180 + 3.6 = 183.6, which
    // wraps to -176.4; x = 1212 gives -183.6, which wraps to 176.4.
    const Case cases[] = {{600, 300, 0, 0}, {0, 0, 180, 90}, {1200, 600, -180, -90}, {-12, 300, -176.4f, 0},
                          {1212, 300, 176.4f, 0}, {300, 150, 90, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        GeoPoint g = overviewToGeo(c.x, c.y, 1200, 600);
        EXPECT_NEAR(g.lon, c.lon, 1e-4);
        EXPECT_NEAR(g.lat, c.lat, 1e-4);
        const QPointF back = geoToOverview(g.lon, g.lat, 1200, 600);
        // The way back may land one world width away, so both sides are compared modulo 1200: -12
        // returns as 1188, and -12 + 1200 is 1188 too. The added 1200 keeps fmod from giving a
        // negative remainder.
        EXPECT_NEAR(std::fmod(back.x() + 1200, 1200), std::fmod(c.x + 1200, 1200), 1e-3);
    }
}

TEST(OverviewZoomBar, MarkerZoomClicksAndCaptions)
{
    // A bar of 132 pixels' travel under a window 1000 pixels wide.
    const ZoomBarScale flat{132, 200000, 500};
    // The scale holds the marker's travel, the zoom ceiling and the base, which is half the
    // window's width. Zooms below the base count as 501, so the topmost place is not 0 but 132 *
    // sqrt(1 / 199500), about 0.3.
    EXPECT_EQ(markerTopForZoom(flat, 400), markerTopForZoom(flat, 501)) << "whole world narrower: at the top";
    EXPECT_NEAR(markerTopForZoom(flat, 501), 132 * std::sqrt(1.0 / 199500), 1e-9);
    EXPECT_NEAR(markerTopForZoom(flat, 200000), 132, 1e-9);
    // The place is travel * sqrt((zoom - base) / (ceiling - base)). A quarter of the range has the
    // root 0.5, and half of 132 is 66.
    EXPECT_NEAR(markerTopForZoom(flat, 500 + 199500 / 4.0), 66, 1e-9) << "quadratic: a quarter of the range is half way";
    // Dragging to the top gives the base, to the bottom a little more than C.
    EXPECT_NEAR(*zoomForMarkerTop(flat, 1, 500), 500, 1e-9);
    // A top of 1 stands for the start of the travel, so 134 is 133 pixels along a travel of 132.
    // The square of 133 / 132 carries the zoom to about 203000, so whoever applies it has to limit
    // it.
    EXPECT_GT(*zoomForMarkerTop(flat, 134, 500), 200000) << "the lowest top";
    const ZoomBarScale globe{132, 16380, 500};
    // The third argument is the zoom at the top. It is separate from the base in the scale because
    // the globe starts from 250 while its range is still counted from 500.
    EXPECT_NEAR(*zoomForMarkerTop(globe, 1, 250), 250, 1e-9) << "globe: half the window's height";

    // A bar without travel, or a window wider than the ceiling, moves nothing.
    for (ZoomBarScale dead : {ZoomBarScale{0, 200000, 500}, ZoomBarScale{-3, 200000, 500}, ZoomBarScale{132, 400, 500}}) {
        // A travel of 0 or less, or a ceiling of 400 under a base of 500, leaves no range to
        // divide by or take a root of. The marker rests at 0 and no zoom is returned, so callers
        // must test the optional before using it.
        EXPECT_EQ(markerTopForZoom(dead, 5000), 0);
        EXPECT_FALSE(zoomForMarkerTop(dead, 60, 500));
    }

    struct Click {
        const char* name;
        double y;
        double ceiling;
        double step;
    };
    const Click clicks[] = {
        {"above, flat", 20, 200000, -10000}, {"below, flat", 50, 200000, 10000},
        {"above, globe", 20, 16380, -819},   {"below, globe", 50, 16380, 819},
        {"upper part of the marker", 40, 200000, 0}, {"exactly at seven tenths", 30 + 0.7 * 16, 200000, 0},
    };
    // The marker's top is 30 and its height 16, so the still zone runs from 30 to 30 + 0.7 * 16 =
    // 41.2, both sides of which step by a twentieth of the ceiling: 200000 / 20 = 10000 and 16380
    // / 20 = 819. The lower limit itself still belongs to the zone.
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(zoomBarClickStep(c.y, 30, 16, c.ceiling), c.step, 1e-9);
    }
    // The sum is held in 1..ceiling: 8000 - 10000 would be -2000. Not-a-number, tried below, also
    // ends at 1, so it cannot reach the map's integer scale.
    EXPECT_EQ(steppedZoom(8000, -10000, 200000), 1) << "never 0 or below";
    EXPECT_EQ(steppedZoom(195000, 10000, 200000), 200000);
    EXPECT_EQ(steppedZoom(16000, 819, 16380), 16380);
    EXPECT_EQ(steppedZoom(NAN, 0, 200000), 1);

    // The caption is 100 * zoom / half the screen's width, here 254; while dragging it is given in
    // tens.
    EXPECT_EQ(zoomDragCaption(2540, 1000), QStringLiteral("250%"));
    EXPECT_EQ(zoomCaption(2540, 1000), QStringLiteral("254%"));
    EXPECT_EQ(zoomCaption(2540, 0), QStringLiteral("0%")) << "no screen: no division by zero";

    // The preview is the saved rectangle scaled about its centre.
    const QRectF r = zoomPreviewRect(QRectF(1000, 500, 1000, 500), 2000, 4000, 1000, 500, 2000);
    // Going from scale 2000 to 4000 halves the visible part. The centre (1500, 750) stays, so 500
    // x 250 starts at (1250, 625).
    EXPECT_EQ(r, QRectF(1250, 625, 500, 250));
    // With the world 2000 high and the view 500, the top can be at most 1500; 1990 is pulled up to
    // it.
    EXPECT_EQ(zoomPreviewRect(QRectF(10, 1990, 1000, 500), 2000, 2000, 1000, 500, 2000).top(), 1500) << "bottom";
}

// Encodes a plain green picture in memory, so that damaged files can be made by cutting its bytes.
QByteArray bmpOf(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::green);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return bytes;
}

// A bitmap of `w` x `h` pixels coded in runs of one colour, 8 or 4 bits a
// pixel, its palette green at index 1; only its first `rows` rows are coded
// before the stream's end mark.
QByteArray runLengthBmpOf(int w, int h, int bits, int rows)
{
    QByteArray pixels;
    for (int y = 0; y < rows; ++y) {
        for (int left = w; left > 0;) {
            // A run's count is one byte, so a row is split: 906 pixels become runs of 254, 254,
            // 254 and 144.
            const int n = std::min(left, 254);
            // The count is in pixels at both depths. With 8 bits the second byte is one palette
            // index; with 4 bits it holds two, so 0x11 makes both pixels of a pair index 1.
            pixels.append(char(n)).append(char(bits == 8 ? 0x01 : 0x11));
            left -= n;
        }
        // A zero count introduces a code: 0 ends the row, 1 ends the bitmap. The last coded row
        // gets the bitmap's end directly.
        pixels.append(char(0)).append(char(y + 1 == rows ? 1 : 0));
    }
    // With no coded rows the loop writes nothing and this is the stream's end mark; after a
    // shortened stream it follows the mark already there.
    if (rows < h)
        pixels.append(char(0)).append(char(1));
    const int colours = 1 << bits;
    // Pixel data follows the 14-byte file header, the 40-byte info header and four bytes for each
    // palette entry: 1078 for 8 bits, 118 for 4 bits.
    const quint32 offset = 14 + 40 + 4 * colours;
    // Writes the low byte first, as the format demands, whatever the byte order of the machine.
    auto le32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i)));
    };
    auto le16 = [](QByteArray& b, quint16 v) { b.append(char(v)).append(char(v >> 8)); };
    QByteArray f("BM");
    le32(f, offset + pixels.size());
    le32(f, 0);
    le32(f, offset);
    le32(f, 40);
    le32(f, w);
    // A positive height means the rows are stored from the bottom up, so a shortened stream covers
    // the lowest rows of the picture.
    le32(f, h);
    le16(f, 1);
    le16(f, bits);
    // The compression code must match the depth: 1 is run length coding with 8 bits, 2 with 4
    // bits.
    le32(f, bits == 8 ? 1 : 2);
    le32(f, pixels.size());
    le32(f, 2835);
    le32(f, 2835);
    le32(f, colours);
    le32(f, 0);
    // Palette entries are stored as blue, green, red and a spare byte. 0x00FF00 gives 00 FF 00 00,
    // which is green; the other entries are black.
    for (int i = 0; i < colours; ++i)
        le32(f, i == 1 ? 0x00FF00 : 0);
    return f + pixels;
}

// A world picture file named after the case; nothing for no file at all.
QString writeWorldFile(const QTemporaryDir& dir, const char* name, const std::optional<QByteArray>& bytes)
{
    // The path is returned even when no file is written, which is how a case asks for a missing
    // file.
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".bmp"));
    if (bytes) {
        QFile f(path);
        // The file closes at the end of this block, so its bytes are on disk before a caller opens
        // the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*bytes);
    }
    return path;
}

TEST(OverviewWorldPicture, BadFilesGiveAPlainWorld)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;  // nothing: no file
        OverviewWorldProblem problem;
    };
    // The smallest size used here as a valid file is 906 x 455, while the world handed out is 902
    // x 451. A width of 901 is already too small, and 4 * 906 + 1 = 3625 is already too large.
    const QByteArray good = bmpOf(906, 455);
    const Case cases[] = {
        {"good", good, OverviewWorldProblem::None},
        {"missing", std::nullopt, OverviewWorldProblem::Missing},
        {"empty", QByteArray(), OverviewWorldProblem::Empty},
        {"truncated", good.left(good.size() / 3), OverviewWorldProblem::NotAPicture},
        {"text", QByteArray("no picture at all\n"), OverviewWorldProblem::NotAPicture},
        {"too small", bmpOf(901, 451), OverviewWorldProblem::TooSmall},
        {"too large", bmpOf(4 * 906 + 1, 455), OverviewWorldProblem::TooLarge},
        {"runs of 8 bits", runLengthBmpOf(906, 455, 8, 455), OverviewWorldProblem::None},
        {"runs of 4 bits", runLengthBmpOf(906, 455, 4, 455), OverviewWorldProblem::None},
        // The runs end after a few rows: the rest would be the reader's black.
        {"runs of 8 bits, 10 rows", runLengthBmpOf(906, 455, 8, 10), OverviewWorldProblem::NotAPicture},
        {"runs of 4 bits, 454 rows", runLengthBmpOf(906, 455, 4, 454), OverviewWorldProblem::NotAPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeWorldFile(dir, c.name, c.bytes);
        // The fallback colour differs from green and from black, so a plain world can be told from
        // a picture whose uncoded rows were left black.
        OverviewWorld w = loadOverviewWorld(path, fromRgb(1, 2, 3));
        EXPECT_EQ(w.problem, c.problem);
        // The size is the same for good and bad files, so users of the world need no special case
        // for a failed load.
        ASSERT_EQ(w.world.size(), QSize(902, 451));
        EXPECT_EQ(w.world.pixelColor(450, 200), c.problem == OverviewWorldProblem::None ? QColor(Qt::green)
                                                                                         : QColor(1, 2, 3));
    }
}

TEST(OverviewScene, DrawsRouteAndWaypointsFromItsInputOnly)
{
    // Entries 1 and 2 get positions; entry 0 keeps its defaults and no check rests on it.
    std::vector<TripWaypoint> wps(3);
    wps[1].lon = 0;
    wps[1].lat = 0;
    wps[2].lon = -90;  // 90 degrees east
    wps[2].lat = 45;
    // The separator entry splits the route into two tracks. It is not a position and must not be
    // drawn or joined to its neighbours.
    std::vector<GeoPoint> route = {{0, 0}, {90, 0}, {calcTrackSeparator, calcTrackSeparator}, {-90, -45}};
    MapDrawInput in;
    in.style.townColor = fromRgb(200, 0, 0);
    in.style.routeColor1 = fromRgb(0, 0, 200);
    in.scene.waypoints = wps;
    in.scene.route = route;
    in.scene.routeValid = true;
    // At 360 x 180 one pixel is one degree, so a position lies at x = 180 - lon, y = 90 - lat:
    // (-90, -45) is at (270, 135).
    QImage img(360, 180, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&img);
        PainterSurface s(p, 360, 180);
        drawOverviewScene(s, in);
    }
    EXPECT_EQ(img.pixelColor(90, 90), QColor(0, 0, 200)) << "route point at 90 west";
    EXPECT_EQ(img.pixelColor(270, 135), QColor(0, 0, 200)) << "route point at 90 east, 45 south";
    EXPECT_NE(img.pixelColor(270, 45), QColor(Qt::black)) << "waypoint at 90 east, 45 north";
    EXPECT_NE(img.pixelColor(180, 90), QColor(Qt::black)) << "waypoint at 0, 0";
}

class OverviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The test map's files must be in the folder before the map loads from it.
        crvtest::prepareMapWindowWorld(dir.path(), 2000);
        flatMapView = -1;
        tripHeader.count = -1;
        calcTrackValid = 0;
        map.setDataFolder(dir.path());
        map.resize(1000, 500);
        map.show();
        // Set before load, so that a view change during loading can already reach the overview.
        map.hooks.overviewChanged = [this] { ov.followView(); };
        map.load();
        ov.resize(316, 150);
        ov.show();
        ov.aufbau();
        // Drops messages from the set-up, so that each test counts its own from zero.
        crvtest::script().clear();
    }
    // The view kind is a global and some tests switch to the globe; the flat map is put back for
    // whatever runs next.
    void TearDown() override { flatMapView = -1; }

    // Delivers the event at once, so its effects can be checked on the next line. A move is sent
    // with NoButton and so reports none held: the widgets can tell a drag from hovering just by
    // the press they saw before.
    void mouse(QWidget* w, QEvent::Type t, QPointF at, Qt::MouseButton b)
    {
        QMouseEvent e(t, at, w->mapToGlobal(at), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b),
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // One move straight to the target, then the release at the same point. With equal ends it is a
    // press and release with a move that goes nowhere.
    void drag(QWidget* w, QPointF from, QPointF to, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(w, QEvent::MouseButtonPress, from, b);
        mouse(w, QEvent::MouseMove, to, Qt::NoButton);
        mouse(w, QEvent::MouseButtonRelease, to, b);
    }
    // The middle of the 1000 x 500 map window; meaningless once a test resizes the map.
    GeoPoint centre() const { return map.screenToGeo(500, 250); }
    void click(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(w, QEvent::MouseButtonPress, at, b);
        mouse(w, QEvent::MouseButtonRelease, at, b);
    }
    // The globe's zoom as the globe's own code does it: the radius kept in
    // 1..ceiling, the position in the window's middle kept there, the globe
    // drawn again. Counts its calls and keeps the last radius asked for.
    void fillGlobeZoom()
    {
        map.hooks.zoomGlobe = [this](float r) {
            ++globeZooms;
            askedRadius = r;
            // Read before the radius changes, since afterwards another position would lie in the
            // window's middle.
            const GeoPoint mid = map.screenToGeo(500, 250);
            mapView.globeRadius = std::clamp<int32_t>(roundEven(r), 1, globeZoomCeiling);
            const ScreenPoint p = globeGeoToScreen(mapView, mid.lon, mid.lat, false);
            mapView.globeCenterX = roundEven(-(p.x - 500));
            mapView.globeCenterY = roundEven(-(p.y - 250));
            map.taskCom(MapTaskGlobeRedraw);
        };
    }
    // The zoom that counts as 100%: the world is twice the scale wide, so at this scale it is as
    // wide as the screen.
    int halfScreen() const { return QGuiApplication::primaryScreen()->geometry().width() / 2; }

    // Members are destroyed in reverse order, so both windows are gone before the temporary folder
    // is removed.
    QTemporaryDir dir;
    crv::main map;
    OverviewMap ov;
    int globeZooms = 0;
    float askedRadius = 0;
};

TEST_F(OverviewWindowTest, LayoutGivesAPictureTwiceAsWideAsHigh)
{
    EXPECT_FALSE(ov.layoutBusy());
    // The bar takes 16 of the 316 pixels and the remaining 300 are twice the height of 150.
    EXPECT_EQ(ov.picture()->size(), QSize(300, 150));
    EXPECT_EQ(ov.zoomBar()->geometry(), QRect(300, 0, 16, 150));
    EXPECT_TRUE(ov.rectShown());
    EXPECT_EQ(ov.viewRect().main, viewRectOf(mapView, 1000, 500));
}

TEST_F(OverviewWindowTest, AViewAcross180DegreesShowsItsWrapPart)
{
    // 20 degrees past 180 east at the right edge of the map window.
    map.getZentrus(-155.f, 0);
    // The window spans 1000 * 180 / 2000 = 90 degrees. Centred on 155 east it reaches 200 east, so
    // 20 degrees or 222 units hang over: the main part ends at 4222 and the wrap part at 222.
    const ViewRectPlacement& r = ov.viewRect();
    ASSERT_TRUE(r.wrap);
    EXPECT_NEAR(r.main.right(), 4000 + 20 * 2000 / 180.0, 2);
    EXPECT_NEAR(r.wrap->right(), 20 * 2000 / 180.0, 2);
}

TEST_F(OverviewWindowTest, DraggingTheRectanglePansTheMap)
{
    // The rectangle covers units 0..1000 x 0..500 (pixels 0..75 x 0..37.5).
    const MapStyle style = screenMapStyle;
    // The press lies inside the rectangle, so it moves it instead of starting a band.
    drag(ov.picture(), {30, 15}, {180, 60});
    // Moved by 150 x 45 pixels = 2000 x 600 units: its centre now lies at
    // units (2500, 850).
    EXPECT_NEAR(centre().lon, 180 - 2500 * 180 / 2000.0, 0.2);
    EXPECT_NEAR(centre().lat, 90 - 850 * 180 / 2000.0, 0.2);
    EXPECT_EQ(mapView.scale, 2000);
    EXPECT_EQ(screenMapStyle.townColor, style.townColor);
    // A pan must keep the scale, and the overview must show the map's new place itself: the left
    // edge went from 0 to 2000.
    EXPECT_NEAR(ov.viewRect().main.left(), 2000, 1);
}

TEST_F(OverviewWindowTest, ARubberBandZoomsTheMapToIt)
{
    // Anchor at pixel (150, 75) = units (2000, 1000); 25 pixels to the right
    // is 333 units: the map zooms three times onto the band.
    drag(ov.picture(), {150, 75}, {175, 90});
    // The press lay outside the rectangle, which ends at pixel 75, so it drew a band. The window's
    // 1000 units over 333.3 give the factor 3.
    EXPECT_NEAR(mapView.scale, 6000, 1);
    EXPECT_NEAR(centre().lon, 180 - (2000 + 333.3 / 2) * 180 / 2000, 0.2);
    EXPECT_NEAR(centre().lat, 90 - (1000 + 166.7 / 2) * 180 / 2000, 0.2);
    EXPECT_TRUE(ov.zoomBar()->isEnabled());

    // The right button during a band puts the rectangle back and the
    // following release changes nothing.
    const MapView before = mapView;
    const QRectF rect = ov.viewRect().main;
    // After the zoom the rectangle is 25 pixels wide at (150, 75), so this press is outside it and
    // starts a new band.
    mouse(ov.picture(), QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
    mouse(ov.picture(), QEvent::MouseMove, {60, 40}, Qt::NoButton);
    mouse(ov.picture(), QEvent::MouseButtonPress, {60, 40}, Qt::RightButton);
    mouse(ov.picture(), QEvent::MouseButtonRelease, {60, 40}, Qt::RightButton);
    EXPECT_EQ(mapView.scale, before.scale);
    EXPECT_EQ(mapView.offsetX, before.offsetX);
    EXPECT_EQ(ov.viewRect().main, rect);
}

TEST_F(OverviewWindowTest, ZoomBarMarkerClicksAndDrag)
{
    const double travel = 150 - 2 - ov.markerHeight();
    // A marker 16 high leaves a travel of 132, which puts scale 2000 at about 11.4.
    EXPECT_NEAR(ov.markerTop(), travel * std::sqrt((2000 - 500) / (200000.0 - 500)), 1e-6);
    // A click below the marker zooms in by a twentieth of the ceiling.
    mouse(ov.zoomBar(), QEvent::MouseButtonPress, {8, 140}, Qt::LeftButton);
    mouse(ov.zoomBar(), QEvent::MouseButtonRelease, {8, 140}, Qt::LeftButton);
    EXPECT_EQ(mapView.scale, 12000);
    EXPECT_EQ(ov.caption(), zoomCaption(12000, QGuiApplication::primaryScreen()->geometry().width() / 2));
    const double top = ov.markerTop();
    EXPECT_NEAR(top, travel * std::sqrt((12000 - 500) / (200000.0 - 500)), 1e-6);
    // Above it, back out.
    mouse(ov.zoomBar(), QEvent::MouseButtonPress, {8, top - 3}, Qt::LeftButton);
    mouse(ov.zoomBar(), QEvent::MouseButtonRelease, {8, top - 3}, Qt::LeftButton);
    EXPECT_EQ(mapView.scale, 2000);

    // Dragging the marker previews the rectangle and shows tens of percent;
    // the right button's release restores marker, rectangle and caption.
    const QString caption = ov.caption();
    const QRectF rect = ov.viewRect().main;
    const double markerAt = ov.markerTop();
    // Gripped 2 pixels below its top, the marker keeps that distance: a pointer at +60 means a top
    // at +58.
    mouse(ov.zoomBar(), QEvent::MouseButtonPress, {8, markerAt + 2}, Qt::LeftButton);
    mouse(ov.zoomBar(), QEvent::MouseMove, {8, markerAt + 60}, Qt::NoButton);
    EXPECT_TRUE(ov.caption().endsWith(QStringLiteral("0%")));
    EXPECT_NE(ov.caption(), caption);
    // More zoom shows less of the world, so the preview must shrink while the map itself has not
    // yet changed.
    EXPECT_LT(ov.viewRect().main.width(), rect.width());
    // The button that is released decides: the right one cancels, though the drag began with the
    // left.
    mouse(ov.zoomBar(), QEvent::MouseButtonRelease, {8, markerAt + 60}, Qt::RightButton);
    EXPECT_EQ(mapView.scale, 2000);
    EXPECT_EQ(ov.caption(), caption);
    EXPECT_EQ(ov.viewRect().main, rect);
    EXPECT_NEAR(ov.markerTop(), markerAt, 1e-9);

    // With the left button the map takes the zoom under the marker.
    mouse(ov.zoomBar(), QEvent::MouseButtonPress, {8, markerAt + 2}, Qt::LeftButton);
    mouse(ov.zoomBar(), QEvent::MouseMove, {8, markerAt + 60}, Qt::NoButton);
    mouse(ov.zoomBar(), QEvent::MouseButtonRelease, {8, markerAt + 60}, Qt::LeftButton);
    EXPECT_GT(mapView.scale, 2000);
    // The zoom is taken from the top less one pixel, so the marker settles at +57, not +58; the
    // tolerance allows for it. From 11.4 the top goes to 69.4, the zoom to about 54100 and the
    // marker back to 68.4.
    EXPECT_NEAR(ov.markerTop(), markerAt + 58, 1.5);
}

TEST_F(OverviewWindowTest, GlobeClickTurnsTheGlobeAndShowsTheCentreMark)
{
    int globeDrawings = 0;
    // Replaces the drawing by a counter, so the click can be shown to redraw the globe exactly
    // once.
    map.hooks.drawGlobe = [&] { ++globeDrawings; };
    flatMapView = 0;
    ov.aufbau();
    EXPECT_FALSE(ov.rectShown());
    // A quarter across and a quarter down: 90 degrees west, 45 north.
    mouse(ov.picture(), QEvent::MouseButtonPress, {75, 37.5}, Qt::LeftButton);
    mouse(ov.picture(), QEvent::MouseButtonRelease, {75, 37.5}, Qt::LeftButton);
    EXPECT_EQ(globeDrawings, 1);
    // The latitude clicked is 90 - 37.5 * 180 / 150 = 45.
    EXPECT_NEAR(mapView.globeAngleX, 45, 1e-3);
}

TEST_F(OverviewWindowTest, ABadWorldPictureIsReportedOnceAndTheOverviewWorks)
{
    ov.loadWorld(dir.filePath(QStringLiteral("no-such-litmap.bmp")));
    // An ASSERT, because the next line reads the first entry and needs it to exist.
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(QStringLiteral("no-such-litmap.bmp")));
    EXPECT_FALSE(ov.layoutBusy());
    EXPECT_EQ(ov.world().size(), QSize(902, 451));
    // With a 400 pixel wide picture one pixel is 10 units, so the drag of 100 pixels below moves
    // the rectangle by 1000.
    ov.resize(416, 200);
    EXPECT_EQ(ov.picture()->size(), QSize(400, 200));
    drag(ov.picture(), {30, 15}, {130, 15});
    EXPECT_NEAR(ov.viewRect().main.left(), 1000, 1);
}

TEST_F(OverviewWindowTest, AWorldPictureLargerThanAnyWorldPictureIsSaidSo)
{
    // A header of 17 bytes naming 4096 x 4096 pixels.
    const QString path = crvtest::dataPath(QStringLiteral("reader-faults/litmap_ppm_header_64mb.ppm"));
    ov.loadWorld(path);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    const QString prompt = crvtest::script().calls()[0].prompt;
    EXPECT_TRUE(prompt.contains(path)) << prompt.toStdString();
    // The message names the file and ends with the reason. The width of 4096 is beyond the 4 * 906
    // = 3624 that a world picture may have.
    EXPECT_TRUE(prompt.endsWith(resText(3929))) << prompt.toStdString();
    EXPECT_EQ(ov.world().size(), QSize(902, 451));
}

TEST_F(OverviewWindowTest, ClicksOffTheMarkerStepByATwentiethOfTheCeilingInBothViews)
{
    fillGlobeZoom();
    struct Case {
        const char* name;
        bool globe;
        int32_t zoom;
        bool below;
        float askedRadius;  // globe: what the bar asks the globe for
        int32_t want;
    };
    // The flat map never shows the world narrower than its window: a scale
    // of 1 becomes half the window's width (500).
    const Case cases[] = {
        {"flat, below", false, 2000, true, 0, 12000},
        {"flat, above to 1", false, 8000, false, 0, 500},
        {"flat, below the ceiling", false, 195000, true, 0, 200000},
        {"globe, below", true, 1000, true, 1819, 1819},
        {"globe, above below 1", true, 600, false, -219, 1},
        {"globe, below the ceiling", true, 16000, true, 16819, 16380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flatMapView = c.globe ? 0 : -1;
        if (c.globe)
            mapView.globeRadius = c.zoom;
        else
            mapView.scale = c.zoom;
        // The zoom was written straight into mapView, so map and bar are brought up to date first;
        // the marker's top read below must belong to this case's zoom.
        map.mapn(-1);
        ov.ZoombRefr();
        // Earlier cases leave their undo state behind, so the globe cases compare with the state
        // before the click and do not expect it to be empty.
        const bool couldUndo = map.getUndoRedoMapState(1);
        const int zoomsBefore = globeZooms;
        const double top = ov.markerTop();
        // Below means just past seven tenths of the marker's height, above means one pixel over
        // its top: the nearest places that still step.
        click(ov.zoomBar(), {8, c.below ? top + 0.7 * ov.markerHeight() + 1 : top - 1});
        const int32_t now = c.globe ? mapView.globeRadius : mapView.scale;
        EXPECT_EQ(now, c.want);
        EXPECT_EQ(ov.caption(), zoomCaption(now, halfScreen()));
        EXPECT_EQ(globeZooms - zoomsBefore, c.globe ? 1 : 0);
        if (c.globe) {
            // The bar passes on the plain sum, 600 - 819 = -219 or 16000 + 819 = 16819, and leaves
            // the limits to the globe's hook.
            EXPECT_FLOAT_EQ(askedRadius, c.askedRadius);
            EXPECT_EQ(map.getUndoRedoMapState(1), couldUndo) << "the globe's zoom is not remembered";
        } else {
            EXPECT_TRUE(map.getUndoRedoMapState(1)) << "the flat view is remembered first";
        }
        // The marker's place is counted from the base 500 in both views; just the ceiling differs.
        const ZoomBarScale bar{150.0 - 2 - ov.markerHeight(), c.globe ? 16380.0 : 200000.0, 500};
        EXPECT_NEAR(ov.markerTop(), markerTopForZoom(bar, now), 1e-6);
        EXPECT_EQ(ov.markerDrawnTop(), ov.markerTop());
    }
    // The upper seven tenths of the marker's box off the triangle do nothing.
    flatMapView = -1;
    mapView.scale = 20000;
    map.mapn(-1);
    ov.ZoombRefr();
    const MapView before = mapView;
    // Eight pixels down is within 0.7 * 16 = 11.2, and x = 0.5 is beside the triangle, so the
    // press neither steps nor grips the marker.
    click(ov.zoomBar(), {0.5, ov.markerTop() + 8});
    EXPECT_EQ(mapView, before);
}

TEST_F(OverviewWindowTest, DraggingTheMarkerOnTheGlobeZoomsTheGlobeWithoutAPreview)
{
    fillGlobeZoom();
    flatMapView = 0;
    mapView.globeRadius = 800;
    ov.aufbau();
    const double markerAt = ov.markerTop();
    mouse(ov.zoomBar(), QEvent::MouseButtonPress, {8, markerAt + 2}, Qt::LeftButton);
    mouse(ov.zoomBar(), QEvent::MouseMove, {8, markerAt + 40}, Qt::NoButton);
    EXPECT_FALSE(ov.rectShown());
    EXPECT_TRUE(ov.caption().endsWith(QStringLiteral("0%")));
    EXPECT_EQ(globeZooms, 0) << "nothing is redrawn during the drag";
    // The zoom under the marker: half the window's height at the top.
    const double travel = 150 - 2 - ov.markerHeight();
    // The grip of 2 makes the move of 40 a shift of 38, and one pixel is taken off before
    // dividing. Radius 800 puts the marker at about 18.1, so t is about 0.418 and the zoom 250 +
    // 15880 * 0.1745, about 3021.
    const double t = (markerAt + 38 - 1) / travel;
    const double want = 250 + (16380 - 500) * t * t;
    EXPECT_EQ(ov.caption(), zoomDragCaption(want, halfScreen()));
    mouse(ov.zoomBar(), QEvent::MouseButtonRelease, {8, markerAt + 40}, Qt::LeftButton);
    EXPECT_EQ(globeZooms, 1);
    // The globe is asked for the unrounded zoom; its hook rounds it for the stored radius.
    EXPECT_NEAR(askedRadius, want, 1e-2);
    EXPECT_EQ(mapView.globeRadius, roundEven(want));
    EXPECT_EQ(ov.caption(), zoomCaption(mapView.globeRadius, halfScreen()));
    EXPECT_FALSE(map.getUndoRedoMapState(1));

    // To the bottom: the lowest top is one pixel below the travel; from half
    // the height the globe's zoom ends a little short of the ceiling.
    mouse(ov.zoomBar(), QEvent::MouseButtonPress, {8, ov.markerTop() + 2}, Qt::LeftButton);
    mouse(ov.zoomBar(), QEvent::MouseMove, {8, 400}, Qt::NoButton);
    mouse(ov.zoomBar(), QEvent::MouseButtonRelease, {8, 400}, Qt::LeftButton);
    // The pointer at 400 is far below the bar, so the top is held at 150 - 16 = 134. With 133 /
    // 132 squared the zoom is about 16371.5, just under 16380.
    const double lowest = 250 + (16380 - 500) * std::pow((150 - 16 - 1) / travel, 2);
    EXPECT_NEAR(askedRadius, lowest, 1e-2);
    EXPECT_EQ(mapView.globeRadius, roundEven(lowest));
}

TEST_F(OverviewWindowTest, DrawingTheOverviewLeavesViewStylesAndTripAsTheyWere)
{
    tripWaypoints.assign(4, TripWaypoint{});
    tripWaypoints[1].lon = -15, tripWaypoints[1].lat = 5;
    // Entries 2 and 3 lie at 170 west and 170 east, so the leg between them crosses 180 degrees.
    tripWaypoints[2].lon = 170, tripWaypoints[2].lat = -5;
    tripWaypoints[3].lon = -170, tripWaypoints[3].lat = -5;
    tripHeader.count = 3;
    calcTrack = {{0, 0}, {-15, 5}, {-20, 6}};
    calcTrackCount = 2;
    calcTrackValid = -1;
    screenMapStyle.townColor = fromRgb(220, 0, 0);
    // Copies of the globals that drawing could disturb, taken before the three redraws and
    // compared after them.
    const MapView view = mapView;
    const MapStyle screen = screenMapStyle, print = printMapStyle;
    const std::vector<TripWaypoint> trip = tripWaypoints;
    ov.aufbau();
    ov.ZoombRefr();
    ov.followView();
    const QImage shown = ov.picture()->grab().toImage();
    EXPECT_EQ(mapView, view);
    EXPECT_EQ(screenMapStyle, screen);
    EXPECT_EQ(printMapStyle, print);
    EXPECT_EQ(tripWaypoints, trip);
    EXPECT_EQ(tripHeader.count, 3);
    // The waypoint at 15 E, 5 N is there, edged in the town colour.
    const QPointF at = geoToOverview(-15, 5, 300, 150);
    bool edged = false;
    // The position falls between pixels at about (162.5, 70.8), so a square of 5 x 5 pixels is
    // searched for a clearly red one instead of testing a single pixel.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            edged |= shown.pixelColor(at.toPoint() + QPoint(dx, dy)).red() > 150
                     && shown.pixelColor(at.toPoint() + QPoint(dx, dy)).green() < 100;
    EXPECT_TRUE(edged);
    // The trip and track are globals that outlive the fixture. SetUp resets just the count and the
    // valid flag, so the lists are emptied here.
    tripWaypoints.clear();
    tripHeader.count = -1;
    calcTrackValid = 0;
    calcTrack.clear();
    calcTrackCount = 0;
}

TEST_F(OverviewWindowTest, CalculationStepsAreDottedUntilTheNextRebuild)
{
    const uint32_t colour = fromRgb(255, 0, 255);
    ov.plotCalculationStep(-90, 0, colour);  // 90 E on the equator
    const QPoint at = geoToOverview(-90, 0, 300, 150).toPoint();
    EXPECT_EQ(ov.picture()->grab().toImage().pixelColor(at), QColor(255, 0, 255));
    // The dot was painted onto the picture as it stood; a rebuild draws the scene anew without it.
    ov.aufbau();
    EXPECT_NE(ov.picture()->grab().toImage().pixelColor(at), QColor(255, 0, 255));
}

TEST_F(OverviewWindowTest, AMapWindowWithoutSizeOrABarWithoutTravelMovesNothing)
{
    struct Case {
        const char* name;
        QSize mapSize;
        QSize overviewSize;
    };
    // A bar 17 high has a travel of 17 - 2 - 16 = -1. The second case also gives the map its size
    // back, so that the bar alone is at fault.
    const Case cases[] = {
        {"map window without size", {0, 0}, {316, 150}},
        {"bar without travel", {1000, 500}, {46, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.resize(c.mapSize);
        ov.resize(c.overviewSize);
        ov.ZoombRefr();
        const MapView before = mapView;
        const QPointF mid(ov.picture()->width() / 2.0, ov.picture()->height() / 2.0);
        drag(ov.zoomBar(), {8, ov.markerTop() + 2}, {8, ov.markerTop() + 9});
        click(ov.zoomBar(), {8, double(ov.zoomBar()->height() - 1)});
        // Dragging the picture is tried just with the empty map window; with a real size it would
        // rightly pan or zoom.
        if (c.mapSize.isEmpty()) {
            drag(ov.picture(), mid, mid + QPointF(10, 5), Qt::LeftButton);
            drag(ov.picture(), mid, mid + QPointF(10, 5), Qt::RightButton);
        }
        EXPECT_EQ(mapView, before);
        // A division by a missing size would show up as infinity or not-a-number in one of these
        // values.
        for (double v : {double(mapView.scale), double(mapView.offsetX), double(mapView.offsetY), ov.markerTop(),
                         ov.viewRect().main.left(), ov.viewRect().main.width()})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(mapView.scale, 1);
    }
}

TEST_F(OverviewWindowTest, RenewingTheWorldPictureDrawsTheFlatMapAtItsOwnScale)
{
    const QString path = dir.filePath(QStringLiteral("litmap.bmp"));
    screenMapStyle.landColor = fromRgb(10, 200, 10);
    screenMapStyle.seaColor = fromRgb(10, 10, 200);
    const MapView view = mapView;
    // The drawing needs its own scale and colours in place of the map's view, which must be back
    // unchanged afterwards.
    ASSERT_TRUE(ov.renewWorld(path));
    EXPECT_EQ(mapView, view);
    EXPECT_TRUE(crvtest::script().calls().empty());
    const QImage stored(path);
    ASSERT_EQ(stored.size(), QSize(906, 455));
    // The land square 10..20 E, 0..10 N at scale 451.
    const auto px = [](double lon, double lat) {
        // Positions are worked out for the 902 x 451 world but also read from the 906 x 455 file.
        // The land square is about 25 pixels wide and is probed in its middle, so the difference
        // of 4 pixels does no harm.
        return QPoint(int(451 - 451 / 180.0 * lon), int(451 / 2.0 - 451 / 180.0 * lat));
    };
    EXPECT_EQ(stored.pixelColor(px(-15, 5)), QColor(10, 200, 10));
    EXPECT_EQ(stored.pixelColor(px(60, -30)), QColor(10, 10, 200));
    // The overview shows it from now on.
    EXPECT_EQ(ov.world().pixelColor(px(-15, 5)), QColor(10, 200, 10));
    // What was written must pass the loader's own checks, or the next start would fall back to a
    // plain world.
    EXPECT_EQ(loadOverviewWorld(path, 0).problem, OverviewWorldProblem::None);

    // A place that cannot be written keeps file and picture, and nothing is
    // said (the options dialog's apply goes on).
    const QImage world = ov.world();
    crvtest::script().clear();
    EXPECT_FALSE(ov.renewWorld(dir.filePath(QStringLiteral("no/such/folder/litmap.bmp"))));
    EXPECT_TRUE(crvtest::script().calls().empty());
    EXPECT_EQ(ov.world(), world);

    // With only the globe shown since the start the map window holds no flat
    // data: it is read from the picture's folder for the drawing.
    map.mapData().coastIndex.clear();
    map.mapData().coastBoxes.clear();
    // A new land colour, so that the picture stored by the first renewal cannot pass for a fresh
    // drawing.
    screenMapStyle.landColor = fromRgb(200, 10, 10);
    ASSERT_TRUE(ov.renewWorld(path));
    EXPECT_EQ(QImage(path).pixelColor(px(-15, 5)), QColor(200, 10, 10));
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(OverviewWindowTest, RubberBandsInEveryDirectionAndUpToTheCeiling)
{
    // Scale 2000 on a 300 x 150 picture: 13.33 units a pixel; the view's own
    // rectangle is 1000 x 500 units, so a band 25 pixels wide zooms 3 times.
    struct Case {
        const char* name;
        QPointF from, to;
        int32_t scale;
        QPointF topLeft;  // the band's top left corner in the old units
    };
    const Case cases[] = {
        {"left and up", {150, 75}, {125, 60}, 6000, {2000 - 1000 / 3.0, 1000 - 500 / 3.0}},
        {"right and up", {150, 75}, {175, 60}, 6000, {2000, 1000 - 500 / 3.0}},
        {"press and release: same scale, corner to the point", {150, 75}, {150, 75}, 2000, {2000, 1000}},
        {"narrower than the ceiling allows", {150, 75}, {150.5, 76}, 200000, {2000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view's own rectangle lies away from the band's anchor.
        mapView.scale = 2000;
        // Centred on 120 west the rectangle covers pixels 12.5 to 87.5 across, so a press at 150
        // starts a band.
        map.getZentrus(120, 0);
        drag(ov.picture(), c.from, c.to);
        EXPECT_NEAR(mapView.scale, c.scale, 1) << "the scale's whole part";
        const GeoPoint corner = map.screenToGeo(0, 0);
        // The expected corner is in units of the old scale 2000, a world of 4000 x 2000. It is
        // compared in degrees because the map's units change with the zoom. For the band to the
        // left and up, the corner is the anchor less the band's size.
        const GeoPoint want = overviewToGeo(c.topLeft.x(), c.topLeft.y(), 4000, 2000);
        EXPECT_NEAR(corner.lon, want.lon, 0.05);
        EXPECT_NEAR(corner.lat, want.lat, 0.05);
        EXPECT_TRUE(ov.zoomBar()->isEnabled());
        EXPECT_EQ(ov.caption(), zoomCaption(mapView.scale, halfScreen()));
    }
}

TEST_F(OverviewWindowTest, EveryKindOfBadWorldPictureIsReportedOnceAndTheOverviewWorks)
{
    const QByteArray good = bmpOf(906, 455);
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;
        int reason;  // the text naming the trouble
    };
    const Case cases[] = {
        {"missing", std::nullopt, 3931},
        {"empty", QByteArray(), 3932},
        {"truncated", good.left(good.size() / 2), 3933},
        {"not a picture", QByteArray("GIF89a but not really"), 3933},
        {"too small", bmpOf(900, 451), 3934},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeWorldFile(dir, c.name, c.bytes);
        // Cleared for each case, so the count of one below stands for this file alone.
        crvtest::script().clear();
        ov.loadWorld(path);
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(resText(c.reason)));
        EXPECT_FALSE(ov.layoutBusy());
        // The layout still runs and the rectangle still steers the map.
        ov.resize(416, 200);
        EXPECT_EQ(ov.picture()->size(), QSize(400, 200));
        ov.resize(316, 150);
        EXPECT_EQ(ov.picture()->size(), QSize(300, 150));
        map.getZentrus(0, 0);
        const QRectF before = ov.viewRect().main;
        // The rectangle is gripped at its middle, wherever the centring has put it. Thirty pixels
        // to the right are 30 * 4000 / 300 = 400 units.
        const QPointF grab = ov.toPixels(before.center());
        drag(ov.picture(), grab, grab + QPointF(30, 0));
        EXPECT_NEAR(ov.viewRect().main.left(), before.left() + 400, 1);
        EXPECT_EQ(crvtest::script().calls().size(), 1u) << "said once";
    }
}

TEST_F(OverviewWindowTest, HoverOverEitherPartOfTheRectangleOffersToMoveIt)
{
    // Starts with a text that no case expects, so a status line that is not set at all shows as a
    // failure.
    QString status = QStringLiteral("untouched");
    ov.setStatusText = [&](const QString& text) { status = text; };
    // The view runs 20 degrees past 180 east: its wrap part is at the left.
    map.getZentrus(-155.f, 0);
    ASSERT_TRUE(ov.viewRect().wrap);
    const QPointF inMain = ov.toPixels(ov.viewRect().main.center());
    // The wrap part begins left of the picture, so the point is taken from its right end: 222 - 20
    // = 202 units, about pixel 15.
    const QPointF inWrap = ov.toPixels(QPointF(ov.viewRect().wrap->right() - 20, ov.viewRect().wrap->center().y()));
    struct Case {
        const char* name;
        bool globe;
        QPointF at;
        bool offered;
    };
    const Case cases[] = {
        {"main part", false, inMain, true},
        {"wrap part", false, inWrap, true},
        {"elsewhere", false, {150, 10}, false},
        {"globe: the hidden rectangle counts for nothing", true, inMain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flatMapView = c.globe ? 0 : -1;
        ov.shpbild_Refresh();
        mouse(ov.picture(), QEvent::MouseMove, c.at, Qt::NoButton);
        // Away from the rectangle the text is set to empty, which also clears the offer left by
        // the case before.
        EXPECT_EQ(status, c.offered ? resText(3935) : QString());
        EXPECT_EQ(ov.picture()->cursor().shape(), c.offered ? Qt::ArrowCursor : Qt::CrossCursor);
    }
}

TEST_F(OverviewWindowTest, TheRightButtonDuringAMovePutsTheRectangleBack)
{
    const MapView before = mapView;
    const QRectF rect = ov.viewRect().main;
    // Grabbed, moved and cancelled: the release changes nothing.
    mouse(ov.picture(), QEvent::MouseButtonPress, {30, 15}, Qt::LeftButton);
    mouse(ov.picture(), QEvent::MouseMove, {120, 60}, Qt::NoButton);
    // The rectangle follows the pointer before the release, while the map waits for it.
    EXPECT_NE(ov.viewRect().main, rect);
    mouse(ov.picture(), QEvent::MouseButtonPress, {120, 60}, Qt::RightButton);
    // The right press alone restores the rectangle. The left button's release still arrives
    // afterwards and must not count as a drop.
    EXPECT_EQ(ov.viewRect().main, rect);
    mouse(ov.picture(), QEvent::MouseButtonRelease, {120, 60}, Qt::RightButton);
    mouse(ov.picture(), QEvent::MouseButtonRelease, {120, 60}, Qt::LeftButton);
    EXPECT_EQ(mapView, before);
    EXPECT_EQ(ov.viewRect().main, rect);
}

}  // namespace
