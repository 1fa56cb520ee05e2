// The map's drawing input: every pass draws from a record built by hand,
// two styles drawn alternately in one process give two stable pictures,
// and the program's shared state has no say in what is drawn.
#include "map/draw_surface.h"
#include "map/flat_overlays.h"
#include "map/flat_renderer.h"
#include "map/map_data.h"
#include "map/map_picture.h"
#include "map_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "settings/settings_files.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

MapStyle screenStyle()
{
    return defaultConfigSettings().screenMapStyle;
}

// A style as a printed page wants it: white sea, black coasts, thin lines.
MapStyle printStyle()
{
    MapStyle s = screenStyle();
    s.backColor = fromRgb(255, 255, 255);
    s.seaColor = fromRgb(255, 255, 255);
    s.landColor = fromRgb(230, 230, 230);
    s.coastColor = fromRgb(0, 0, 0);
    s.riverColor = fromRgb(80, 80, 80);
    s.gridColor = fromRgb(160, 160, 160);
    s.routeColor1 = fromRgb(0, 0, 0);
    s.lineWidth = 1;
    s.circleSize = 3;
    return s;
}

class DrawingInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        crvtest::MapFixture::standard().write(dir.path());
        loadFlatMapData(data, dir.path(), true);

        // A trip of three waypoints around island A with its two legs, a
        // computed route and a distance circle: everything the overlays draw.
        waypoints.assign(4, TripWaypoint{});
        const GeoPoint at[] = {{0, 0}, {-5, 5}, {-15, 12}, {-25, 5}};
        for (int i = 1; i <= 3; ++i) {
            waypoints[size_t(i)].lon = at[i].lon;
            waypoints[size_t(i)].lat = at[i].lat;
            waypoints[size_t(i)].name = QStringLiteral("Punkt %1").arg(i);
            waypoints[size_t(i)].kind = i == 1 ? DestinationPoint : SeaWaypoint;
        }
        legs.assign(4, PointList{});
        for (int i = 2; i <= 3; ++i)
            legs[size_t(i)] = PointList{2, {GeoPoint{}, at[i - 1], at[i]}};
        route = {{0, 0}, {-5, -5}, {-25, -5}};
        for (int k = 0; k <= 360; ++k)
            circle.push_back({-15.f + 8.f * float(std::cos(k * 3.14159265 / 180)),
                              5.f + 8.f * float(std::sin(k * 3.14159265 / 180))});
        line = {{180, 90}, {180, -90}};

        in.view.scale = 900;
        in.view.centralMeridian = 0;
        in.view.offsetX = -450;
        in.view.offsetY = -100;
        in.view.showWpNames = -1;
        in.style = screenStyle();
        in.layers.relief = true;
        in.layers.waypointCirclesEnabled = true;
        in.layers.distanceCircle = true;
        in.scene.waypoints = waypoints;
        in.scene.legs = legs;
        in.scene.route = route;
        in.scene.routeValid = true;
        in.scene.distanceCircle = circle;
        in.scene.dateLinePoints = line;
        in.target.kind = DrawTargetKind::Picture;
    }

    QImage draw(const MapDrawInput& input) const
    {
        QImage img(800, 400, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        PainterSurface surface(p, img.width(), img.height());
        MapDrawInput overlays = input;
        overlays.view = drawFlatBaseMap(surface, data, input).view;
        drawFlatOverlays(surface, data, overlays, false);
        return img;
    }

    QTemporaryDir dir;
    MapData data;
    std::vector<TripWaypoint> waypoints;
    std::vector<PointList> legs;
    std::vector<GeoPoint> route, circle, line;
    MapDrawInput in;
};

}  // namespace

TEST_F(DrawingInputTest, ScreenAndPrintStylesAlternatelyGiveTwoStablePictures)
{
    MapDrawInput screen = in;
    MapDrawInput print = in;
    print.style = printStyle();
    print.target.kind = DrawTargetKind::Page;  // a page without a printer: drawn as a picture
    std::vector<QImage> screens, prints;
    for (int round = 0; round < 3; ++round) {
        screens.push_back(draw(screen));
        prints.push_back(draw(print));
    }
    for (int round = 1; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(screens[size_t(round)], screens[0]);
        EXPECT_EQ(prints[size_t(round)], prints[0]);
    }
    EXPECT_NE(screens[0], prints[0]);
    // Each picture shows its own style's land and none of the other's.
    auto has = [](const QImage& img, uint32_t colour) {
        const QRgb want = toQColor(colour).rgb();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == want)
                    return true;
        return false;
    };
    EXPECT_TRUE(has(screens[0], screenStyle().landColor));
    EXPECT_FALSE(has(screens[0], printStyle().landColor));
    EXPECT_TRUE(has(prints[0], printStyle().landColor));
    EXPECT_FALSE(has(prints[0], screenStyle().landColor));
}

TEST_F(DrawingInputTest, SharedStateHasNoSayInWhatIsDrawn)
{
    resetModule1();
    const QImage clean = draw(in);

    // Everything the passes once read for themselves, set to other values.
    screenMapStyle = printStyle();
    screenMapStyle.lineWidth = 0;
    printMapStyle = printStyle();
    mapView = in.view;
    mapView.scale = 5000;
    printerReady = -1;
    plotPrintOn = 1.0f;
    plotScale = 3.f;
    tripHeader.count = 2;
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[1].lon = -40;
    tripWaypoints[1].lat = 45;
    calcTrack = {{0, 0}, {-30, 30}, {-40, 40}};
    calcTrackCount = 2;
    calcTrackValid = -1;
    distCirclePoints = circle;
    for (GeoPoint& g : distCirclePoints)
        g.lat += 20;
    dateLine = {{-20, 90}, {-20, -90}};
    measureMode = 1;
    wpDragActive = -1;
    selectionCount = 1;
    selection[1] = 2;
    wpDragIndex = 1;

    const QImage poisoned = draw(in);
    const MapStyle styleBefore = screenMapStyle;
    EXPECT_EQ(poisoned, clean);
    // Nor does drawing write it.
    EXPECT_EQ(screenMapStyle, styleBefore);
    EXPECT_EQ(screenMapStyle.lineWidth, 0.f);
    resetModule1();
}

TEST_F(DrawingInputTest, EachPassDrawsFromARecordBuiltByHand)
{
    // The base map's passes one by one, on a prepared state built by hand.
    QImage img(800, 400, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    PainterSurface surface(p, img.width(), img.height());
    FlatDrawState st;
    st.target = &surface;
    st.input = &in;
    st.colours = {in.style.landColor, topoWaterColour, in.style.coastColor};
    st.centralMeridian = 0;
    st.scale = in.view.scale;
    st.proj = FlatProjection::of(in.view);
    st.window = VisibleBox{};
    int polls = 0;
    in.escapePressed = [&] { ++polls; return false; };
    QString status;
    in.showStatus = [&](const QString& t) { status = t; };
    drawReliefBands(st, data);
    EXPECT_GE(polls, 1);
    EXPECT_TRUE(status.endsWith(QStringLiteral("(Abbruch mit ESC)")));
    drawCoastAndLand(st, data);
    drawInnerWaters(st, data);
    p.end();
    // Island A (10..20 E, 0..10 N) in the land colour.
    const FlatProjection& pr = st.proj;
    EXPECT_EQ(img.pixel(int(pr.x(-15)), int(pr.y(5))), toQColor(in.style.landColor).rgb());
}

TEST(MapPicture, SizeStyleAndViewGrowWithThePicture)
{
    EXPECT_EQ(mapPictureSize(500, 250), QSize(2000, 1000));
    EXPECT_EQ(mapPictureSize(800, 300), QSize(2000, 750));
    EXPECT_EQ(mapPictureSize(0, 0), QSize(2000, 2000));
    MapStyle style;
    style.fontSize = 8;
    style.lineWidth = 2;
    style.circleSize = 4;
    const MapStyle grown = mapPictureStyle(style, 4.0);
    EXPECT_EQ(grown.fontSize, 21);  // ((4 - 1) / 1.9 + 1) * 8
    EXPECT_EQ(grown.fontBold, -1);
    EXPECT_FLOAT_EQ(grown.lineWidth, 6);  // 2 * (3 / 1.5 + 1)
    EXPECT_FLOAT_EQ(grown.circleSize, float(4 * (3 / 1.8 + 1)));
    MapView view;
    view.scale = 1000;
    view.offsetX = -100;
    view.offsetY = -30;
    const MapView v = mapPictureView(view, 4.0);
    EXPECT_EQ(v.scale, 4000);
    EXPECT_EQ(v.offsetX, -400);
    EXPECT_EQ(v.offsetY, -120);
    // At the zoom ceiling the picture shows more of the world instead.
    view.scale = flatZoomCeiling;
    EXPECT_EQ(mapPictureView(view, 4.0), view);
}
