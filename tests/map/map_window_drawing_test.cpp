// The map window's drawing with the real renderer: the saved picture shows
// what the window shows, a resize while the relief draws waits for the
// drawing to end, a point file cut short on disk while the map is open
// changes nothing on the screen, and the names of waypoints close together
// stand apart and off the circles; names drawn from the window's last
// placement are the names a fresh placement draws.
#include "crowded_passages.h"
#include "map/map_picture.h"
#include "map/map_projection.h"
#include "map/placed_names_cache.h"
#include "map/ui/map_window.h"
#include "map_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "placedb/place_list_state.h"
#include "settings/settings_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace crv;

namespace {

class MapWindowDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetModule1();
        crvtest::prepareMapWindowWorld(dir.path(), 600);
        w.setDataFolder(dir.path());
    }

    // The map inside a frame window, as in the program: its resizes arrive
    // at once, not through the window system.
    void open(int width, int height, bool relief = false)
    {
        w.setParent(&frame);
        frame.resize(width + 100, height + 100);
        w.setGeometry(0, 0, width, height);
        frame.show();
        w.mapState().layers.relief = relief;
        w.load();
    }

    // The screen's map of 1000 x 500 pixels with the crowded passages' trip,
    // every waypoint's circle, leg and name shown.
    void openCrowdedMap()
    {
        open(1000, 500);
        MapLayers& layers = w.mapState().layers;
        layers.waypointCircles = true;
        layers.waypointCirclesEnabled = true;
        layers.tripLegs = true;
        mapView.showWpNames = -1;
        mapView.wpNamesPortsOnly = 0;
        mapView.wpCirclesTargetsOnly = 0;
        crvtest::openCrowdedTrip(QStringLiteral("Engstellen"));
    }

    static void closeTrip()
    {
        tripHeader = DocumentHeader{};
        tripHeader.count = -1;
        tripWaypoints.clear();
        tripLegs.clear();
    }

    // The box around the pixels of one colour.
    static std::optional<QRect> boxOf(const QImage& img, uint32_t colour)
    {
        const QRgb want = toQColor(colour).rgb();
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == want)
                    box |= QRect(x, y, 1, 1);
        if (box.isNull())
            return std::nullopt;
        return box;
    }

    QTemporaryDir dir;
    QWidget frame;
    crv::main w;
};

}  // namespace

TEST_F(MapWindowDrawingTest, SavedPictureShowsWhatTheWindowShows)
{
    open(800, 400);
    mapView.scale = 1000;
    mapView.offsetX = -500;
    mapView.offsetY = -100;
    w.mapn(-1);
    const MapView before = mapView;
    const MapStyle styleBefore = screenMapStyle;
    // The window's middle: 18 W 36 N.
    const GeoPoint mid = w.screenToGeo(400, 200);
    EXPECT_NEAR(mid.lon, 18.f, 0.5f);
    EXPECT_NEAR(mid.lat, 36.f, 0.5f);

    const QImage picture = w.renderPicture(mapPictureSize(800, 400));
    ASSERT_EQ(picture.size(), QSize(2000, 1000));
    EXPECT_EQ(mapView, before);
    EXPECT_EQ(screenMapStyle, styleBefore);

    // The land of the window, 2.5 times as large, at 2.5 times its place.
    const auto inWindow = boxOf(w.basePicture(), screenMapStyle.landColor);
    const auto inPicture = boxOf(picture, screenMapStyle.landColor);
    ASSERT_TRUE(inWindow && inPicture);
    const double q = 2.5;
    EXPECT_NEAR(inPicture->left(), q * inWindow->left(), 4);
    EXPECT_NEAR(inPicture->top(), q * inWindow->top(), 4);
    EXPECT_NEAR(inPicture->right(), q * inWindow->right(), 4);
    EXPECT_NEAR(inPicture->bottom(), q * inWindow->bottom(), 4);
}

// The saved picture carries the towns and names of the window too: with
// towns to show, it differs from the picture without them, around each town.
TEST_F(MapWindowDrawingTest, SavedPictureShowsTheTowns)
{
    open(800, 400);
    mapView.scale = 1000;
    mapView.offsetX = -500;
    mapView.offsetY = -100;
    w.mapState().layers.names.towns = TownFilter::All;
    w.mapn(-1);
    const QImage without = w.renderPicture(mapPictureSize(800, 400));
    const float towns[][2] = {{-10, 40}, {20, 30}};
    listPlaces.assign(3, PlaceListRecord{});
    for (int i = 1; i <= 2; ++i) {
        listPlaces[size_t(i)].lon = towns[i - 1][0];
        listPlaces[size_t(i)].lat = towns[i - 1][1];
        listPlaces[size_t(i)].city = QStringLiteral("Stadt%1").arg(i);
        listPlaces[size_t(i)].typeCode = QStringLiteral("H ");
    }
    listPlaceCount = 2;
    w.mapn(-1);
    const QImage with = w.renderPicture(mapPictureSize(800, 400));
    listPlaces.clear();
    listPlaceCount = 0;
    ASSERT_EQ(with.size(), without.size());
    // Each town's spot in the picture: 2.5 times its place in the window.
    const FlatProjection proj = FlatProjection::of(mapView);
    for (const auto& t : towns) {
        SCOPED_TRACE(t[0]);
        const QPoint at(int(2.5f * proj.x(t[0])), int(2.5f * proj.y(t[1])));
        bool differs = false;
        for (int y = at.y() - 10; y <= at.y() + 10 && !differs; ++y)
            for (int x = at.x() - 10; x <= at.x() + 60 && !differs; ++x)
                differs = with.valid(x, y) && with.pixel(x, y) != without.pixel(x, y);
        EXPECT_TRUE(differs);
    }
}

TEST_F(MapWindowDrawingTest, ResizeAskedDuringTheReliefIsHandledAfterTheDrawing)
{
    open(1000, 500, true);
    ASSERT_FALSE(w.picture().isNull());
    // A resize queued while the base picture is drawn: the relief pass's
    // Escape poll lets nothing of the event loop run, so it comes once the
    // drawing has ended.
    int resizes = 0;
    std::vector<bool> busyAtResize;
    QMetaObject::invokeMethod(
        &w,
        [&] {
            busyAtResize.push_back(w.mapState().drawBusy);
            w.resize(700, 350);
            ++resizes;
        },
        Qt::QueuedConnection);
    mapView.offsetX -= 50;  // a view whose relief is painted anew
    w.mapn(-1);
    EXPECT_EQ(resizes, 0) << "the resize ran inside the drawing";
    EXPECT_FALSE(w.mapState().drawBusy);
    QCoreApplication::processEvents();
    ASSERT_EQ(resizes, 1);
    EXPECT_EQ(busyAtResize, std::vector<bool>{false});
    w.mapn(-1);
    EXPECT_EQ(w.basePicture().size(), QSize(700, 350));
    EXPECT_EQ(w.picture().size(), QSize(700, 350));
}

TEST_F(MapWindowDrawingTest, PointFileCutShortOnDiskWhileTheMapIsOpen)
{
    open(1000, 500);
    const QImage first = w.picture().copy();
    for (const char* name : {"wcl5ex", "wl5ex"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.resize(0)) << name;
    }
    // Scrolling and redrawing go on with the points as they were read.
    w.mapn(-1);
    EXPECT_EQ(w.picture(), first);
    mapView.offsetX -= 40;
    w.mapn(-1);
    EXPECT_FALSE(w.picture().isNull());
}

namespace {

// The distance from a point to a label's box: its text's pixels cover the
// box from its left up to its right edge.
double distanceToBox(QPointF p, const QRect& box)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

}  // namespace

// The waypoints of the Dover Strait, the Suez Canal's northern end and the
// approach to Singapore on the screen's map, at two or three zooms: of the
// names placed, two never come closer than three pixels (a blank's width),
// none reaches into the circle of another waypoint or of its own, and the
// port (Singapore, the last waypoint) keeps its name where the waypoints
// before it crowd around.
TEST_F(MapWindowDrawingTest, WaypointNamesStandApartAndOffTheCircles)
{
    openCrowdedMap();
    const float radius = screenMapStyle.circleSize;
    ASSERT_GT(radius, 0);
    struct View {
        const char* what;
        float lon, lat;
        int32_t scale;
    };
    const View views[] = {{"Dover Strait", -1.5f, 51.1f, 41000},  {"Dover Strait far", -1.5f, 51.1f, 12000},
                          {"Port Said", -32.32f, 31.05f, 85000},  {"Port Said far", -32.32f, 31.05f, 25000},
                          {"Singapore", -103.5f, 1.22f, 125000},  {"Singapore far", -103.5f, 1.22f, 40000},
                          {"Singapore farther", -103.5f, 1.22f, 20000}};
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        mapView.scale = v.scale;
        w.getZentrus(v.lon, v.lat);
        const std::vector<PlacedLabel> labels = w.mapState().labels;
        for (int i = 1; i <= tripHeader.count; ++i) {
            const TripWaypoint& p = tripWaypoints[size_t(i)];
            const ScreenPoint c = flatGeoToScreen(mapView, p.lon, p.lat);
            if (p.kind != DestinationPoint || c.x < 0 || c.x > w.width() || c.y < 0 || c.y > w.height())
                continue;
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                    [i](const PlacedLabel& l) { return l.ownerKind == 30 && l.ownerIndex == i; }))
                << p.name.toStdString();
        }
        int names = 0;
        for (size_t a = 0; a < labels.size(); ++a) {
            if (labels[a].ownerKind != 30)
                continue;
            ++names;
            const QRect& box = labels[a].box;
            for (size_t b = 0; b < labels.size(); ++b)
                if (b != a) {
                    EXPECT_FALSE(box.adjusted(-3, -3, 3, 3).intersects(labels[b].box))
                        << tripWaypoints[size_t(labels[a].ownerIndex)].name.toStdString() << " / kind "
                        << labels[b].ownerKind << " " << labels[b].ownerIndex;
                }
            for (int i = 1; i <= tripHeader.count; ++i) {
                const TripWaypoint& p = tripWaypoints[size_t(i)];
                const ScreenPoint c = flatGeoToScreen(mapView, p.lon, p.lat);
                // Its own circle may touch it; another's keeps the pen's
                // pixel and more away.
                const double keep = i == labels[a].ownerIndex ? radius - 0.5 : radius + 1;
                EXPECT_GE(distanceToBox(QPointF(c.x, c.y), box), keep)
                    << tripWaypoints[size_t(labels[a].ownerIndex)].name.toStdString() << " over the circle of "
                    << p.name.toStdString();
            }
        }
        EXPECT_GE(names, 3) << "too few names placed to tell";
    }
    closeTrip();
}

// The window draws its names from its last placement while nothing they
// depend on changed; after each change a user makes (a name, a waypoint, the
// view, the window's size, the font) the picture and the labels are those a
// fresh placement gives, on the flat map and on the globe.
TEST_F(MapWindowDrawingTest, NamesDrawnFromTheLastPlacementAreThoseOfAFreshOne)
{
    const int16_t flatBefore = flatMapView;
    const float fontSize = screenMapStyle.fontSize;
    for (const bool globe : {false, true}) {
        SCOPED_TRACE(globe ? "globe" : "flat map");
        openCrowdedMap();
        if (globe) {
            flatMapView = 0;
            w.mapState().layers.slowGlobe = false;
            mapView.globeRadius = 3000;
            w.loadMapData();
        } else {
            mapView.scale = 41000;
        }
        w.getZentrus(-1.5f, 51.1f);
        int names = 0;
        for (const PlacedLabel& l : w.mapState().labels)
            names += l.ownerKind == 30;
        ASSERT_GE(names, 3);
        struct Step {
            const char* what;
            std::function<void()> change;
            bool fresh;   // the names are placed anew
        };
        const Step steps[] = {
            {"drawn again", [] {}, false},
            {"a name renamed", [] { tripWaypoints[4].name = QStringLiteral("Sandettie Light Vessel Automatic"); }, true},
            {"a waypoint moved",
             [&] {
                 tripWaypoints[3].lat += 0.05f;
                 w.taskCom(MapTaskRebuildLegs);
             },
             true},
            {"drawn again after the move", [] {}, false},
            {"the view moved", [&] { w.getZentrus(-1.6f, 51.05f); }, true},
            {"the window resized", [&] { w.setGeometry(0, 0, 700, 420); }, true},
            {"a larger font", [&] { screenMapStyle.fontSize = fontSize + 2; }, true},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const int made = w.placedNames().made();
            step.change();
            w.detail(0);
            EXPECT_EQ(w.placedNames().made() > made, step.fresh);
            const QImage shown = w.picture();
            const std::vector<PlacedLabel> labels = w.mapState().labels;
            w.placedNames().clear();
            w.detail(0);
            EXPECT_TRUE(shown == w.picture());
            ASSERT_EQ(labels.size(), w.mapState().labels.size());
            for (size_t i = 0; i < labels.size(); ++i)
                EXPECT_EQ(labels[i].box, w.mapState().labels[i].box) << i;
        }
        screenMapStyle.fontSize = fontSize;
        flatMapView = flatBefore;
        closeTrip();
    }
}
