// The globe in the map window: loading either coast list, the picture's
// colours, a bad coast file keeping the globe drawn before, one step of the
// rotation with its status note, the zoom around the window's middle, the
// overlays' order and pens, the waypoint names on the screen's globe, and
// the printed pages read back from PDF.
#include "crowded_passages.h"
#include "map_page_printer.h"
#include "map_window_fixture.h"
#include "testsupport.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/flat_overlays.h"
#include "map/globe_renderer.h"
#include "map/map_pages.h"
#include "map/map_projection.h"
#include "map/recording_surface.h"
#include "placedb/place_list_state.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <vector>
#include <optional>

using namespace crv;

namespace {

class GlobeWindowTest : public crvtest::MapWindowFixture {
protected:
    void toGlobe(bool slow)
    {
        flatMapView = 0;
        w.mapState().layers.slowGlobe = slow;
        mapView.globeRadius = 200;
        centreGlobeView(mapView, -15, 5, 1000, 500);
        w.loadMapData();
    }
    bool pictureHas(uint32_t colour) const
    {
        const QImage& img = w.picture();
        const QRgb c = toQColor(colour).rgb();
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if (img.pixel(x, y) == c)
                    return true;
        return false;
    }
};

}  // namespace

TEST_F(GlobeWindowTest, BothGlobesLoadAndDrawLandSeaAndLakes)
{
    for (bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow" : "fast");
        toGlobe(slow);
        const GlobeCoast& c = w.globeCoast();
        ASSERT_EQ(c.parts.size(), 2u);
        EXPECT_EQ(c.parts[1].water, !slow);
        EXPECT_EQ(w.globeOutline().parts.size(), 2u);
        // The picture for looking at, where the screenshot tests write theirs.
        const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
        if (!shots.isEmpty() && QDir().mkpath(shots))
            w.picture().save(QDir(shots).filePath(slow ? QStringLiteral("globe_window_slow.png")
                                                         : QStringLiteral("globe_window_fast.png")));
        EXPECT_TRUE(pictureHas(screenMapStyle.landColor));
        EXPECT_TRUE(pictureHas(screenMapStyle.seaColor));
        EXPECT_TRUE(pictureHas(screenMapStyle.backColor));
        // The matrix follows the angles and the middle faces the position.
        const GeoPoint mid = w.screenToGeo(500, 250);
        EXPECT_NEAR(mid.lon, -15, 1e-2);
        EXPECT_NEAR(mid.lat, 5, 1e-2);
    }
}

TEST_F(GlobeWindowTest, ABadCoastFileKeepsTheGlobeDrawnBefore)
{
    toGlobe(false);
    const size_t parts = w.globeCoast().parts.size();
    QFile f(dir.filePath(QStringLiteral("wclsph3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x00\x00", 3);  // truncated
    f.close();
    crvtest::script().clear();
    crvtest::script().push(1);  // the error report: OK
    w.mapState().layers.slowGlobe = true;
    w.loadMapData();
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(w.globeCoast().parts.size(), parts);
    EXPECT_TRUE(pictureHas(screenMapStyle.landColor));
}

TEST_F(GlobeWindowTest, RotationStepWrapsTheAnglesAndNotesItOnce)
{
    toGlobe(false);
    std::array<float, 3> steps{20, -20, 5};
    w.hooks.askRotationSteps = [&](std::array<float, 3>& s) {
        s = steps;
        return true;
    };
    w.frmKeyDo(false, 82, 0);  // R
    ASSERT_TRUE(w.globeRotating());
    w.frmKeyDo(false, 82, 0);
    mapView.globeAngleX = 350;
    mapView.globeAngleY = 10;
    mapView.globeAngleZ = 100;
    status = QStringLiteral("Kiel");
    w.stepGlobeRotation();
    EXPECT_FLOAT_EQ(mapView.globeAngleX, 10);
    EXPECT_FLOAT_EQ(mapView.globeAngleY, 350);
    EXPECT_FLOAT_EQ(mapView.globeAngleZ, 105);
    EXPECT_EQ(status, resText(3141) + QStringLiteral("Kiel"));
    w.stepGlobeRotation();
    EXPECT_EQ(status, resText(3141) + QStringLiteral("Kiel"));
    const GlobeMatrix m = globeRotation(mapView.globeAngleX, mapView.globeAngleY, mapView.globeAngleZ);
    EXPECT_EQ(mapView.globeMatrix, m);
}

TEST_F(GlobeWindowTest, ZoomKeepsTheMiddleAndTheRadiusInItsRange)
{
    toGlobe(false);
    const GeoPoint before = w.screenToGeo(500, 250);
    struct Case { float asked; int32_t radius; };
    for (Case c : {Case{0.4f, 1}, {20000, globeZoomCeiling}, {800, 800}, {std::nanf(""), 1}}) {
        w.ZoomE(c.asked);
        EXPECT_EQ(mapView.globeRadius, c.radius) << c.asked;
    }
    w.ZoomE(800);
    const GeoPoint after = w.screenToGeo(500, 250);
    EXPECT_NEAR(after.lon, before.lon, 0.05);
    EXPECT_NEAR(after.lat, before.lat, 0.05);
    // The middle off the globe: the centre's offset from the middle grows
    // with the radius.
    mapView.globeRadius = 100;
    mapView.globeCenterX = 100;
    mapView.globeCenterY = 250;
    w.ZoomE(200);
    EXPECT_EQ(mapView.globeCenterX, 500 - 2 * 400);
    EXPECT_EQ(mapView.globeCenterY, 250);
}

TEST(GlobeOverlays, LayersComeInOrderWithTheirPens)
{
    MapDrawInput in;
    MapView& v = in.view;
    centreGlobeView(v, 0, 0, 800, 800);
    v.globeRadius = 300;
    v.globeMatrix = globeRotation(v.globeAngleX, v.globeAngleY, v.globeAngleZ);
    v.showWpNames = -1;
    in.style.gridColor = fromRgb(1, 2, 3);
    in.style.routeColor1 = fromRgb(200, 0, 0);
    in.style.lineWidth = 2;
    in.style.circleSize = 4;
    in.style.fontSize = 9;
    in.layers = MapLayers{};
    in.layers.waypointCirclesEnabled = true;
    in.layers.distanceCircle = true;
    std::vector<TripWaypoint> wps(5);
    for (int i = 1; i <= 4; ++i) {
        wps[size_t(i)].lon = float(-10 * i);
        wps[size_t(i)].lat = 5;
        wps[size_t(i)].kind = DestinationPoint;
        wps[size_t(i)].name = QStringLiteral("P%1").arg(i);
    }
    std::vector<PointList> legs(5);
    for (int i = 2; i <= 4; ++i)
        legs[size_t(i)] = PointList{2, {{}, {float(-10 * (i - 1)), 5}, {float(-10 * i), 5}}};
    const std::vector<int16_t> dragged{3};
    const std::vector<GeoPoint> route{{}, {0, 0}, {-5, 0}, {calcTrackSeparator, calcTrackSeparator}, {-8, 0}, {-9, 1}};
    std::vector<GeoPoint> circle;
    for (int a = 0; a <= 360; ++a)
        circle.push_back({float(5 * std::cos(a * 0.0174533)), float(5 * std::sin(a * 0.0174533))});
    std::vector<PointList> measure{PointList{2, {{}, {10, 10}, {20, 10}}}};
    const std::vector<GeoPoint> dateLine{{180, 80}, {180, -80}};
    in.scene.waypoints = wps;
    in.scene.legs = legs;
    in.scene.dragged = dragged;
    in.scene.placingIndex = 1;
    in.scene.route = route;
    in.scene.routeValid = true;
    in.scene.distanceCircle = circle;
    in.scene.measuring = true;
    in.scene.measureSegments = measure;
    in.scene.dateLinePoints = dateLine;
    GlobeDrawOptions o;
    o.hatch = true;
    RecordingSurface rec(800, 800);
    drawGlobeOverlays(rec, in, o);

    // Layer of each call, in order.
    std::vector<std::string> layers;
    int legCalls = 0, circles = 0, texts = 0;
    for (const auto& c : rec.calls) {
        std::string l;
        if (c.kind == RecordingSurface::Kind::Hatch)
            l = "hatch";
        else if (c.kind == RecordingSurface::Kind::Circle)
            l = "waypoints", ++circles;
        else if (c.kind == RecordingSurface::Kind::Text)
            l = "waypoints", ++texts;
        else if (c.pen.colour == in.style.gridColor)
            l = "grid";
        else if (c.pen == Pen{in.style.routeColor1, 2, LineStyle::Solid, RasterMode::Copy})
            l = "legs", ++legCalls;
        else if (c.pen == Pen{0, 1, LineStyle::Solid, RasterMode::Copy})
            l = "measuring";
        else if (c.pen == Pen{in.style.routeColor1, 4, LineStyle::Solid, RasterMode::Merge})
            l = "route";
        else if (c.pen.mode == RasterMode::Mask || (c.pen.colour == 16777215 && c.pen.style == LineStyle::Dot))
            l = "circle";
        else
            l = "other";
        if (layers.empty() || layers.back() != l)
            layers.push_back(l);
    }
    const std::vector<std::string> expected{"grid", "legs", "measuring", "hatch", "route", "circle", "waypoints"};
    EXPECT_EQ(layers, expected);
    EXPECT_EQ(legCalls, 1);  // the legs to and from the dragged waypoint 3 are left out
    EXPECT_EQ(circles, 2);   // neither the waypoint being placed nor the dragged one
    EXPECT_EQ(texts, 2);
}

// The waypoints of the Dover Strait, Port Said and the Singapore approach
// on the screen's globe, turned to each and zoomed in: the names drawn
// never come closer than a quarter line (a text is 6 units per character by
// 12 on the recording surface) nor reach into a circle's rim, names without
// room are left out, and no leg runs through a name (the legs walked in
// half-pixel steps), but where a name's every free place lies on a leg.
TEST(GlobeOverlays, ScreenWaypointNamesKeepClearOfEachOtherAndOfTheLegs)
{
    crvtest::openCrowdedTrip(QStringLiteral("Engstellen"));
    MapDrawInput in;
    in.style.routeColor1 = fromRgb(200, 0, 0);
    in.style.circleSize = 3;
    in.style.fontSize = 9;
    in.layers = MapLayers{};
    in.layers.waypointCircles = true;
    in.layers.waypointCirclesEnabled = true;
    in.layers.tripLegs = true;
    in.view.showWpNames = -1;
    in.scene.waypoints = tripWaypoints;
    in.scene.legs = tripLegs;
    const uint32_t nameColour = waypointNameColour(in.style.routeColor1);
    struct View {
        const char* what;
        float lon, lat;
        int32_t radius;
    };
    const View views[] = {{"Dover Strait", -1.5f, 51.1f, 12000},
                          {"Port Said", -32.32f, 31.05f, 16000},
                          {"Port Said far", -32.32f, 31.05f, 6000},
                          {"Singapore", -103.5f, 1.22f, 16000}};
    int crossed = 0;
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        MapView& view = in.view;
        view.globeRadius = v.radius;
        centreGlobeView(view, v.lon, v.lat, 1000, 500);
        view.globeMatrix = globeRotation(view.globeAngleX, view.globeAngleY, view.globeAngleZ);
        RecordingSurface rec(1000, 500);
        drawGlobeOverlays(rec, in, GlobeDrawOptions{});
        std::vector<QRect> names;
        std::vector<QPointF> circles;
        for (const auto& c : rec.calls) {
            if (c.kind == RecordingSurface::Kind::Circle)
                circles.push_back(c.fpoints[0]);
            if (c.kind == RecordingSurface::Kind::Text && c.fill == nameColour)
                names.push_back(QRect(c.fpoints[0].toPoint(), QSize(6 * int(c.text.size()) + 1, 13)));
        }
        EXPECT_GE(names.size(), 3u);
        EXPECT_LE(names.size(), circles.size());
        for (size_t a = 0; a < names.size(); ++a) {
            for (size_t b = a + 1; b < names.size(); ++b)
                EXPECT_FALSE(names[a].adjusted(-3, -3, 3, 3).intersects(names[b])) << a << " " << b;
            // A name stands beside its own circle, off its rim, and clear of
            // the others' rims by a pixel more.
            int near = 0;
            for (const QPointF& centre : circles) {
                const double dx = std::max({names[a].left() - centre.x(), 0.0, centre.x() - names[a].right()});
                const double dy = std::max({names[a].top() - centre.y(), 0.0, centre.y() - names[a].bottom()});
                const double apart = std::hypot(dx, dy);
                EXPECT_GE(apart, in.style.circleSize) << a << " at " << centre.x() << "," << centre.y();
                near += apart < in.style.circleSize + 1;
            }
            EXPECT_LE(near, 1) << a;
        }
        const GlobeProjector proj = GlobeProjector::of(view);
        for (const QRect& box : names) {
            const QRectF inside = QRectF(box).adjusted(1, 1, -2, -2);
            bool hit = false;
            for (size_t i = 2; i < tripLegs.size() && !hit; ++i) {
                const PointList& leg = tripLegs[i];
                for (int k = 2; k <= leg.count && !hit; ++k) {
                    float d0 = 0, d1 = 0;
                    const QPointF a = proj.project(leg.points[size_t(k - 1)].lon, leg.points[size_t(k - 1)].lat, d0);
                    const QPointF b = proj.project(leg.points[size_t(k)].lon, leg.points[size_t(k)].lat, d1);
                    if (d0 <= 0 || d1 <= 0)
                        continue;
                    const int steps = int(std::ceil(QLineF(a, b).length() * 2)) + 1;
                    for (int t = 0; t <= steps && !hit; ++t)
                        hit = inside.contains(a + (b - a) * (double(t) / steps));
                }
            }
            crossed += hit;
        }
    }
    EXPECT_LE(crossed, 1);
    tripHeader = DocumentHeader{};
    tripHeader.count = -1;
    tripWaypoints.clear();
    tripLegs.clear();
}

// Waypoints right beside the date line on the globe with its graticule:
// each name stands on the side of its circle the line leaves free, as on the
// flat map. The globe's names kept clear of the legs only.
TEST(GlobeDateLine, WaypointNamesKeepClearOfTheDateLine)
{
    const std::vector<GeoPoint> dateLine = {{180.f, 60.f}, {180.f, 10.f}, {-179.f, 0.f}, {-179.f, -10.f}, {180.f, -60.f}};
    const struct {
        const char* what;
        float lon, lat;
    } cases[] = {{"west of the line", 179.95f, 5.f},
                 {"east of the line", -179.95f, 20.f},
                 {"east of the line, further north", -179.9f, 30.f},
                 {"east of its bend", -178.95f, -5.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapDrawInput in;
        in.style.routeColor1 = fromRgb(200, 0, 0);
        in.style.circleSize = 3;
        in.style.fontSize = 9;
        in.layers = MapLayers{};
        in.layers.grid = true;
        in.layers.waypointCircles = true;
        in.layers.waypointCirclesEnabled = true;
        in.view.showWpNames = -1;
        std::vector<TripWaypoint> trip(2);
        trip[1].lon = c.lon;
        trip[1].lat = c.lat;
        trip[1].name = QStringLiteral("Nukualofa");
        trip[1].number = 1;
        in.scene.waypoints = trip;
        in.scene.dateLinePoints = dateLine;
        in.view.globeRadius = 40000;
        centreGlobeView(in.view, c.lon, c.lat, 1000, 500);
        in.view.globeMatrix = globeRotation(in.view.globeAngleX, in.view.globeAngleY, in.view.globeAngleZ);
        RecordingSurface rec(1000, 500);
        drawGlobeOverlays(rec, in, GlobeDrawOptions{});
        std::optional<QRectF> name;
        for (const auto& call : rec.calls)
            if (call.kind == RecordingSurface::Kind::Text && call.text == QLatin1String("Nukualofa"))
                name = QRectF(call.fpoints[0], QSizeF(6.0 * call.text.size(), 12));
        ASSERT_TRUE(name) << "the waypoint named";
        const GlobeProjector proj = GlobeProjector::of(in.view);
        const QRectF inside = name->adjusted(1, 1, -1, -1);
        bool crossed = false;
        for (size_t k = 1; k < dateLine.size() && !crossed; ++k) {
            float d0 = 0, d1 = 0;
            const QPointF a = proj.project(dateLine[k - 1].lon, dateLine[k - 1].lat, d0);
            const QPointF b = proj.project(dateLine[k].lon, dateLine[k].lat, d1);
            if (d0 <= 0 || d1 <= 0)
                continue;
            const int steps = int(std::ceil(QLineF(a, b).length() * 2)) + 1;
            for (int t = 0; t <= steps && !crossed; ++t)
                crossed = inside.contains(a + (b - a) * (double(t) / steps));
        }
        EXPECT_FALSE(crossed) << "the date line through the name at " << name->x() << "," << name->y();
    }
}

// The map window's globe turned to Port Said, near enough for the circles
// of the canal's waypoints to leave room for a few names: the waypoints'
// names it places are in its label list beside the places' names, and none
// of them meets another name.
TEST_F(GlobeWindowTest, TheWindowsGlobePlacesTheWaypointNamesApart)
{
    crvtest::openCrowdedTrip(QStringLiteral("Engstellen"));
    MapLayers& layers = w.mapState().layers;
    layers.waypointCircles = true;
    layers.waypointCirclesEnabled = true;
    layers.tripLegs = true;
    mapView.showWpNames = -1;
    mapView.wpNamesPortsOnly = 0;
    flatMapView = 0;
    layers.slowGlobe = false;
    mapView.globeRadius = 3000;
    centreGlobeView(mapView, -32.32f, 31.05f, 1000, 500);
    w.loadMapData();
    const std::vector<PlacedLabel>& labels = w.mapState().labels;
    size_t names = 0;
    for (size_t a = 0; a < labels.size(); ++a) {
        if (labels[a].ownerKind != 30)
            continue;
        ++names;
        // Apart from the other waypoints' names and from the places' names.
        for (size_t b = 0; b < labels.size(); ++b)
            if (b != a) {
                EXPECT_FALSE(labels[a].box.intersects(labels[b].box)) << a << " " << b;
            }
    }
    EXPECT_GE(names, 3u);
    tripHeader = DocumentHeader{};
    tripHeader.count = -1;
    tripWaypoints.clear();
    tripLegs.clear();
}

namespace {

// Runs a poppler tool and returns its output.
QString poppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PrintedPage {
    QString text;
    QImage image;
    int pages = 0;
    double width = 0;  // points
    QString bbox;
};

PrintedPage readBack(const QString& pdf, const QString& dir)
{
    PrintedPage r;
    r.text = crvtest::pdfText(pdf);
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    r.pages = m.hasMatch() ? m.captured(1).toInt() : 0;
    m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x")).match(info);
    r.width = m.hasMatch() ? m.captured(1).toDouble() : 0;
    const QString png = dir + QStringLiteral("/page");
    poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, png});
    r.image.load(png + QStringLiteral(".png"));
    r.bbox = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    return r;
}

bool hasColour(const QImage& img, uint32_t colour)
{
    const QColor want = toQColor(colour);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) < 6 && std::abs(c.green() - want.green()) < 6 &&
                std::abs(c.blue() - want.blue()) < 6)
                return true;
        }
    return false;
}

}  // namespace

TEST_F(GlobeWindowTest, PagesOfTheFlatMapAndOfTheGlobe)
{
    tripHeader.count = 0;
    tripHeader.title = QStringLiteral("Nordlandreise");
    tripHeader.description = QStringLiteral("Sommer");
    tripHeader.filePath = dir.filePath(QStringLiteral("Nordland.trp"));
    plotPrintOn = 0;
    w.mapState().layers.grid = true;
    // The whole world in the 1000-pixel window.
    mapView.scale = 500;
    mapView.offsetX = 0;
    mapView.offsetY = 0;
    w.mapn(-1);
    const MapView viewBefore = mapView;
    const MapStyle screenBefore = screenMapStyle, printBefore = printMapStyle;

    auto print = [&](const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        crvtest::setUpA4Pdf(printer, dir.filePath(name));
        w.printMap(printer);
        return readBack(dir.filePath(name), dir.path());
    };

    const PrintedPage flat = print(QStringLiteral("flat.pdf"));
    EXPECT_EQ(flat.pages, 1);
    EXPECT_TRUE(flat.text.contains(QStringLiteral("Nordlandreise"))) << flat.text.toStdString();
    EXPECT_TRUE(flat.text.contains(QStringLiteral("Nordland.trp")));
    EXPECT_TRUE(hasColour(flat.image, printMapStyle.seaColor));
    EXPECT_TRUE(hasColour(flat.image, printMapStyle.landColor));
    // Meridian labels 30 degrees apart stand a twelfth of the width apart.
    std::vector<double> xs;
    QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>\\d+°</word>"));
    // The meridians' labels along the top row (one at the right edge may
    // have to go below its neighbours' row).
    double topRow = 1e9;
    for (auto it = word.globalMatch(flat.bbox); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toDouble() > flat.width * 0.02)
            topRow = std::min(topRow, m.captured(2).toDouble());
    }
    for (auto it = word.globalMatch(flat.bbox); it.hasNext();) {
        const auto m = it.next();
        if (std::abs(m.captured(2).toDouble() - topRow) < 1 && m.captured(1).toDouble() > flat.width * 0.02)
            xs.push_back(m.captured(1).toDouble());  // a meridian's label along the top
    }
    std::sort(xs.begin(), xs.end());
    ASSERT_GE(xs.size(), 5u) << flat.bbox.left(3000).toStdString();
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], flat.width / 12, flat.width / 300);
    EXPECT_EQ(mapView, viewBefore);

    // The globe of radius 400, cut by the window's top and bottom, is
    // printed whole: as tall as it is wide, filling most of the page's
    // height below the header.
    w.mapState().layers.slowGlobe = false;
    flatMapView = 0;
    mapView.globeRadius = 400;
    centreGlobeView(mapView, -15, 5, 1000, 500);
    w.loadMapData();
    const MapView globeBefore = mapView;
    const PrintedPage globe = print(QStringLiteral("globe.pdf"));
    EXPECT_EQ(globe.pages, 1);
    EXPECT_TRUE(globe.text.contains(QStringLiteral("Nordlandreise")));
    EXPECT_TRUE(hasColour(globe.image, printMapStyle.landColor));
    // The widest row and the tallest column of ink below the header band
    // are the globe's diameter.
    const auto ink = [&globe](int x, int y) {
        const QColor c = globe.image.pixelColor(x, y);
        return c.red() < 245 || c.green() < 245 || c.blue() < 245;
    };
    const int below = globe.image.height() / 20;
    int widest = 0, tallest = 0;
    for (int y = below; y < globe.image.height(); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < globe.image.width(); ++x)
            if (ink(x, y)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        widest = std::max(widest, left < 0 ? 0 : right - left + 1);
    }
    for (int x = 0; x < globe.image.width(); ++x) {
        int top = -1, bottom = -1;
        for (int y = below; y < globe.image.height(); ++y)
            if (ink(x, y)) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        tallest = std::max(tallest, top < 0 ? 0 : bottom - top + 1);
    }
    EXPECT_NEAR(double(tallest) / widest, 1.0, 0.02) << widest << " wide, " << tallest << " tall";
    EXPECT_GT(double(tallest) / globe.image.height(), 0.8);
    EXPECT_EQ(mapView, globeBefore);
    EXPECT_EQ(screenMapStyle, screenBefore);
    EXPECT_EQ(printMapStyle, printBefore);
    EXPECT_EQ(tripHeader.title, QStringLiteral("Nordlandreise"));

    // A page that cannot be drawn goes to the error report; the view stays.
    crvtest::script().clear();
    crvtest::script().push(2);  // Cancel
    w.resize(0, 0);
    QPrinter printer(QPrinter::HighResolution);
    crvtest::setUpA4Pdf(printer, dir.filePath(QStringLiteral("aborted.pdf")));
    w.printMap(printer);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(mapView, globeBefore);
    tripHeader = DocumentHeader{};
    tripHeader.count = -1;
}

namespace {

// The box pdftotext gives a word, in points from the page's top left.
struct WordBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool found = false;
};

WordBox wordBox(const QString& bbox, const QString& word)
{
    WordBox b;
    const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                               "yMax=\"([\\d.]+)\">%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(bbox);
    if (m.hasMatch())
        b = {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
             true};
    return b;
}

}  // namespace

TEST_F(GlobeWindowTest, PagesPrintTheTownsOfTheFixedListWhereTheMapShowsThem)
{
    // Three towns on the globe's near side, one behind it (longitudes west
    // positive; the globe faces 15 E, 5 N) and a big town (kind 1) that
    // only a far larger zoom shows, on the screen as on the pages.
    struct Town {
        float lon, lat;
        const char* city;
        int16_t kind;
    };
    const Town towns[] = {{-15, 5, "Mittelstadt", 0}, {-45, 30, "Nordhafen", 0}, {15, -25, "Suedhafen", 0},
                          {165, -5, "Rueckseite", 0}, {-25, 15, "Grossstadt", 1}};
    const int count = int(std::size(towns));
    listPlaces.assign(size_t(count) + 1, PlaceListRecord{});
    for (int i = 1; i <= count; ++i) {
        PlaceListRecord& p = listPlaces[size_t(i)];
        p.lon = towns[i - 1].lon;
        p.lat = towns[i - 1].lat;
        p.city = QString::fromLatin1(towns[i - 1].city);
        p.kind = towns[i - 1].kind;
        p.typeCode = QStringLiteral("H ");
    }
    listPlaceCount = int16_t(count);
    printerReady = -1;
    MapLayers& layers = w.mapState().layers;
    layers.names.towns = TownFilter::All;
    layers.names.categories.fill(true);
    layers.slowGlobe = false;
    flatMapView = 0;
    mapView.globeRadius = 400;
    centreGlobeView(mapView, -15, 5, 1000, 500);
    w.loadMapData();
    // The screen's globe labels the three near towns.
    int onScreen = 0;
    for (const PlacedLabel& l : w.mapState().labels)
        onScreen += l.ownerKind == 2;
    EXPECT_EQ(onScreen, 3);

    const MapView viewBefore = mapView;
    const NameLayers namesBefore = layers.names;
    const MapStyle screenBefore = screenMapStyle, printBefore = printMapStyle;
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.filePath(QStringLiteral("towns.pdf"));
    crvtest::setUpA4Pdf(printer, pdf);
    MapPage page;
    page.device = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    page.dpi = printer.resolution();
    page.window = w.size();
    w.printMap(printer);
    const PrintedPage globe = readBack(pdf, dir.path());
    ASSERT_EQ(globe.pages, 1);
    EXPECT_EQ(mapView, viewBefore);

    // Each near town's name touches the town's place on the page's globe: a
    // corner of its box at the projected point.
    const GlobeProjector page3d = GlobeProjector::of(globePageView(mapView, page));
    const double pt = globe.width / page.device.width();
    for (const Town& t : towns) {
        SCOPED_TRACE(t.city);
        const WordBox b = wordBox(globe.bbox, QString::fromLatin1(t.city));
        float depth = 0;
        const QPointF at = page3d.project(t.lon, t.lat, depth) * pt;
        if (depth <= 0 || t.kind != 0) {
            EXPECT_FALSE(b.found);
            continue;
        }
        ASSERT_TRUE(b.found) << globe.bbox.left(2000).toStdString();
        const double tol = 3;
        EXPECT_TRUE(std::abs(at.x() - b.left) < tol || std::abs(at.x() - b.right) < tol) << at.x() << " " << b.left;
        EXPECT_TRUE(at.y() > b.top - tol && at.y() < b.bottom + tol) << at.y() << " " << b.top;
    }
    // The names stand apart from each other.
    const WordBox mid = wordBox(globe.bbox, QStringLiteral("Mittelstadt"));
    const WordBox north = wordBox(globe.bbox, QStringLiteral("Nordhafen"));
    EXPECT_TRUE(mid.right < north.left || north.right < mid.left || mid.bottom < north.top || north.bottom < mid.top);

    // The flat page of the whole world names the four small ones, in
    // proportion across the page as in the window.
    flatMapView = -1;
    mapView.scale = 500;
    mapView.offsetX = 0;
    mapView.offsetY = 0;
    w.loadMapData();
    const MapView flatBefore = mapView;
    QPrinter flatPrinter(QPrinter::HighResolution);
    const QString flatPdf = dir.filePath(QStringLiteral("towns_flat.pdf"));
    crvtest::setUpA4Pdf(flatPrinter, flatPdf);
    w.printMap(flatPrinter);
    const PrintedPage flat = readBack(flatPdf, dir.path());
    const FlatProjection screen = FlatProjection::of(mapView);
    for (const Town& t : towns) {
        SCOPED_TRACE(t.city);
        const WordBox b = wordBox(flat.bbox, QString::fromLatin1(t.city));
        if (t.kind != 0) {
            EXPECT_FALSE(b.found);
            continue;
        }
        ASSERT_TRUE(b.found) << flat.bbox.left(2000).toStdString();
        const double x = screen.x(relativeLon(t.lon, mapView.centralMeridian)) / 1000.0 * flat.width;
        EXPECT_TRUE(std::abs(x - b.left) < 3 || std::abs(x - b.right) < 3) << x << " " << b.left;
    }

    // Printing changed nothing of the screen's view (checked after each
    // page), layers or styles.
    EXPECT_EQ(mapView, flatBefore);
    EXPECT_EQ(layers.names, namesBefore);
    EXPECT_EQ(screenMapStyle, screenBefore);
    EXPECT_EQ(printMapStyle, printBefore);
    printerReady = 0;
    resetPlaceList();
}
