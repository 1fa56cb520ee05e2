// The trip's route line on the map and its View item: a trip named on the
// command line at a first start, with the ship question cancelled, shows
// the line and ticks the item, and each click on the item hides or shows
// the whole line on the screen together with the tick.
#include "frame_fixture.h"
#include "testsupport.h"

#include "core/def_txt.h"
#include "core/file_io.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "ships/ship_file.h"

#include <QAction>
#include <QScreen>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

// What the screen shows of a window: the frame's painted picture, not a
// fresh rendering of the widget, so that a part the map never repainted
// shows as it was.
QImage shownOnScreen(QWidget& w)
{
    QWidget* top = w.window();
    const QPoint at = w.mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), w.width(), w.height()).toImage();
}

// How many of nine points spread along the leg between two waypoints, away
// from both waypoint circles, show red route pixels on the screen.
int legPointsShown(QWidget& map, const TripWaypoint& from, const TripWaypoint& to)
{
    QTest::qWait(100);
    const QImage img = shownOnScreen(map);
    EXPECT_EQ(img.size(), map.size());
    const ScreenPoint a = flatGeoToScreen(mapView, from.lon, from.lat);
    const ScreenPoint b = flatGeoToScreen(mapView, to.lon, to.lat);
    int shown = 0;
    for (int k = 1; k <= 9; ++k) {
        const double t = 0.1 * k;
        const int x = int(a.x + t * (b.x - a.x)), y = int(a.y + t * (b.y - a.y));
        bool red = false;
        for (int dy = -1; dy <= 1 && !red; ++dy)
            for (int dx = -2; dx <= 2 && !red; ++dx) {
                const QColor c = img.pixelColor(x + dx, y + dy);
                red = c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        shown += red ? 1 : 0;
    }
    return shown;
}

}  // namespace

TEST_F(FrameTest, RouteItemTickAndRouteLineGoTogetherAfterACommandLineTripAtFirstStart)
{
    // The ship check is on and the trip's ship is not in the ship list.
    RecordWriter w;
    w.int16(42);
    for (int i = 0; i < 42; ++i)
        w.fixedText(i == 2 ? QStringLiteral("1") : QString(), i < 20 ? 2 : 500);
    writeFileSafely(homeFile("files/DefTxt.fil"), w.data());
    ShipRecord known;
    known.name = QStringLiteral("Feeder");
    known.maxSpeed = 20;
    writeShipFile(homeFile(QStringLiteral("files/Ships.Fil")), {known});
    const QString path = homeFile(QStringLiteral("KIELOSLO.DAT"));
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(path));

    script().push(2);   // "Abbrechen" in the ship question
    MDI1& f = start(path);
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_TRUE(script().calls()[0].request.title.endsWith(QStringLiteral("KIELOSLO.DAT")));
    ASSERT_EQ(tripHeader.count, 2);
    EXPECT_EQ(firstStart, -1);

    main* map = f.mapWindow();
    ASSERT_NE(map, nullptr);
    QAction* route = f.action("mnuViewWay");
    EXPECT_TRUE(route->isEnabled());
    EXPECT_TRUE(route->isChecked());
    // The info window closed and the map zoomed in around
    // the leg, so that the line runs long and free on the screen.
    f.action("mnuViewInfo")->trigger();
    mapView.scale = 4096;
    map->getZentrus((tripWaypoints[1].lon + tripWaypoints[2].lon) / 2,
                    (tripWaypoints[1].lat + tripWaypoints[2].lat) / 2);
    EXPECT_EQ(legPointsShown(*map, tripWaypoints[1], tripWaypoints[2]), 9);
    // The screen shows the whole line or none of it, as the tick says.
    for (const bool shown : {false, true, false}) {
        route->trigger();
        EXPECT_EQ(route->isChecked(), shown);
        EXPECT_EQ(legPointsShown(*map, tripWaypoints[1], tripWaypoints[2]), shown ? 9 : 0);
    }
}
