// The trip's route line on the map and its View item: a trip named on the
// command line at a first start, with the ship question cancelled, shows
// the line and ticks the item, and each click on the item hides or shows
// the line together with the tick.
#include "frame_fixture.h"
#include "testsupport.h"

#include "core/def_txt.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "ships/ship_file.h"

#include <QAction>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

// Whether the leg between two waypoints is drawn: red pixels around the
// middle of the leg, away from both waypoint circles.
bool legDrawn(QWidget& map, const TripWaypoint& from, const TripWaypoint& to)
{
    QTest::qWait(100);
    const QImage img = map.grab().toImage();
    const ScreenPoint a = flatGeoToScreen(mapView, from.lon, from.lat);
    const ScreenPoint b = flatGeoToScreen(mapView, to.lon, to.lat);
    const int x = int((a.x + b.x) / 2), y = int((a.y + b.y) / 2);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = img.pixelColor(x + dx, y + dy);
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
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

    QWidget* map = f.childWindow(QStringLiteral("main"));
    ASSERT_NE(map, nullptr);
    QAction* route = f.action("mnuViewWay");
    EXPECT_TRUE(route->isEnabled());
    EXPECT_TRUE(route->isChecked());
    EXPECT_TRUE(legDrawn(*map, tripWaypoints[1], tripWaypoints[2]));
    for (const bool shown : {false, true, false}) {
        route->trigger();
        EXPECT_EQ(route->isChecked(), shown);
        EXPECT_EQ(legDrawn(*map, tripWaypoints[1], tripWaypoints[2]), shown);
    }
}
