// The pointer on the globe: the object under it, off the globe's disc,
// dragging a waypoint, the zoom rectangle with its radius and centre, the
// rectangle's corner kept on its place while the globe scrolls at the edge,
// the popup's position items and measuring.
#include "map_pointer_fixture.h"
#include "sphere_oracle.h"

#include "core/interaction.h"
#include "map/ui/map_pointer_images.h"

#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// A globe of radius 200 in the middle of the 1000 x 500 window, facing
// (0, 0) with the west on the left and the north up.
class MapGlobePointerTest : public crvtest::MapPointerFixture {
protected:
    // The base set-up must run first, since the view and the hooks set here replace what it left.
    // The disc then covers x 300 to 700 and y 50 to 450.
    void SetUp() override
    {
        MapPointerFixture::SetUp();
        flatMapView = 0;
        mapView.globeRadius = 200;
        mapView.globeCenterX = 500;
        mapView.globeCenterY = 250;
        mapView.globeMatrix = {0, 1, 0, 0, 0, -1, -1, 0, 0};
        w.hooks.drawGlobe = [this] { ++globeDraws; };
        w.hooks.overviewChanged = [this] { ++overviewChanges; };
        w.hooks.zoomToolPressed = [this] { return zoomTool; };
        w.hooks.setZoomTool = [this](bool on) { zoomTool = on; };
    }
    // Uses the view as it is at the call. A point kept from before a scroll or zoom stays at its
    // old pixel and no longer marks the same place.
    QPointF on(float lon, float lat) const
    {
        const ScreenPoint p = globeGeoToScreen(mapView, lon, lat, true);
        return {p.x, p.y};
    }

    int globeDraws = 0, overviewChanges = 0;
    // Stands in for the zoom tool's button: the window reads and switches it through the two
    // hooks.
    bool zoomTool = false;
};

}  // namespace

// The other tests choose their pixels by this orientation, so a failure here explains failures
// there. Positive longitudes are west, and screen y grows downwards.
TEST_F(MapGlobePointerTest, TheFacingSideIsWhereTheFixtureSaysItIs)
{
    // West is left, north is up, the far side is hidden.
    EXPECT_LT(on(10, 0).x(), on(0, 0).x());
    EXPECT_LT(on(0, 10).y(), on(0, 0).y());
    EXPECT_GT(globeDepth(mapView, 0, 0), 0);
    // Longitude 180 on the equator is directly opposite the facing point, so its depth is
    // negative.
    EXPECT_LT(globeDepth(mapView, 180, 0), 0);
}

// The calculation's target marker on the globe: where the globe shows the
// position, none on its far side.
TEST_F(MapGlobePointerTest, TheCalculationMarkerOnlyOnTheNearSide)
{
    w.setCalculationMarker(GeoPoint{10, 20}, true);
    ASSERT_TRUE(w.calculationMarker().has_value());
    EXPECT_EQ(*w.calculationMarker(), on(10, 20));
    // 170 degrees from the facing meridian lies behind the globe, though the projection could
    // still give it a pixel inside the disc.
    w.setCalculationMarker(GeoPoint{170, 20}, true);
    EXPECT_FALSE(w.calculationMarker().has_value());
    w.setCalculationMarker(std::nullopt, true);
    EXPECT_FALSE(w.calculationMarker().has_value());
}

TEST_F(MapGlobePointerTest, TheObjectUnderThePointerAndNothingOffTheDisc)
{
    crvtest::setTrip({crvtest::waypointAt(10, 20, QStringLiteral("Kiel"))});
    // The list is used from index 1, so one place needs two records.
    listPlaces.assign(2, PlaceListRecord{});
    listPlaces[1].city = QStringLiteral("Oslo");
    listPlaces[1].lon = -20;
    listPlaces[1].lat = -10;
    listPlaceCount = 1;
    struct Case {
        const char* name;
        QPointF at;
        int image;
        QString tipStart;
    };
    // The waypoint is hit one pixel off its position, which shows that the pointer needn't be
    // exactly on it.
    const Case cases[] = {
        {"a waypoint", on(10, 20) + QPointF(1, 1), PointerOverWaypoint, QStringLiteral("WP 1: Kiel")},
        {"a place", on(-20, -10), PointerOverPlace, QStringLiteral("Oslo")},
        {"open sea", on(30, -30), PointerNormal, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move(c.at);
        EXPECT_EQ(w.pointerImage(), c.image);
        EXPECT_TRUE(w.toolTip().startsWith(c.tipStart)) << w.toolTip().toStdString();
        // Every text starts with an empty prefix, so the check above proves nothing for the open
        // sea.
        if (c.tipStart.isEmpty()) {
            EXPECT_TRUE(w.toolTip().isEmpty());
        }
    }
    // Beyond the disc nothing changes: image, tooltip, panels and the last
    // position on the map stay.
    move(on(10, 20));
    // Taken while the pointer is over the waypoint, so a reset to the normal image or to other
    // panel texts would be noticed below.
    const GeoPoint last = w.pointerPosition();
    const QString lon = panelLon;
    // 230 pixels from the centre, 30 beyond the radius.
    move(QPointF(500 + 230, 250));
    EXPECT_EQ(w.pointerImage(), PointerOverWaypoint);
    EXPECT_EQ(panelLon, lon);
    EXPECT_EQ(w.pointerPosition(), last);
}

TEST_F(MapGlobePointerTest, AWaypointIsDraggedOverTheGlobeAndDroppedWhereThePointerIs)
{
    crvtest::setTrip({crvtest::waypointAt(20, 0, QStringLiteral("A")), crvtest::waypointAt(0, 0, QStringLiteral("B")),
             crvtest::waypointAt(-20, 0, QStringLiteral("C"))});
    selectionCount = 1;
    // Selects B, the waypoint at the centre of the disc, where the drag begins.
    selection[1] = 2;
    const QPointF start = on(0, 0) + QPointF(2, 0);
    move(start);
    press(start);
    ASSERT_EQ(wpDragActive, -1);
    const QPointF target = on(-10, 30);
    move(target, Qt::LeftButton);
    // During the drag the stored position is unchanged; only the release writes it.
    EXPECT_EQ(tripWaypoints[2].lon, 0.f);
    release(target);
    // At the disc's centre a pixel spans about 0.29 degrees (57.3 / 200), so 0.2 allows less than
    // one pixel there.
    EXPECT_NEAR(tripWaypoints[2].lon, -10, 0.2);
    EXPECT_NEAR(tripWaypoints[2].lat, 30, 0.2);
    EXPECT_EQ(wpDragActive, 0);

    // A drop beyond the disc leaves it at the last position on the globe.
    move(target);
    press(target);
    ASSERT_EQ(wpDragActive, -1);
    const QPointF inside = on(-20, 40);
    move(inside, Qt::LeftButton);
    // About 505 pixels from the centre, far off the disc. The release there must use the position
    // from the move before.
    move(QPointF(950, 20), Qt::LeftButton);
    release(QPointF(950, 20));
    EXPECT_NEAR(tripWaypoints[2].lon, -20, 0.2);
    EXPECT_NEAR(tripWaypoints[2].lat, 40, 0.2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(tripWaypoints[size_t(i)].lon, offMapLon);
}

TEST_F(MapGlobePointerTest, AClickInsideTheRectangleZoomsTheGlobe)
{
    struct Case {
        int32_t radius, expected;
    };
    // The rectangle is 100 pixels wide in a window of 1000, so the radius grows tenfold: 200
    // becomes 2000. For 5000 that would be 50000, and the ceiling is expected instead.
    for (const Case c : {Case{200, 2000}, Case{5000, globeZoomCeiling}}) {
        SCOPED_TRACE(c.radius);
        // The case before has zoomed the globe, so the view is put back before the rectangle is
        // drawn.
        mapView.globeRadius = c.radius;
        mapView.globeCenterX = 500;
        mapView.globeCenterY = 250;
        globeDraws = 0;
        move(QPointF(450, 200));
        press(QPointF(450, 200));
        move(QPointF(550, 270), Qt::LeftButton);
        release(QPointF(550, 270));
        ASSERT_TRUE(w.zoomRectShown());
        click(QPointF(500, 240));
        EXPECT_FALSE(w.zoomRectShown());
        EXPECT_EQ(mapView.globeRadius, c.expected);
        // The factor comes from the radius reached, so the centre is also checked correctly when
        // the ceiling cuts the zoom short.
        const float f = float(c.expected) / float(c.radius);
        EXPECT_EQ(mapView.globeCenterX, roundEven((500 - 450 - 50) * f + 500));
        // The height counted is 50, which is the width of 100 in the window's 2:1 shape, not the
        // 70 drawn. For the first case this gives (250 - 200 - 25) * 10 + 250 = 500. The clicked
        // point doesn't enter into it.
        EXPECT_EQ(mapView.globeCenterY, roundEven((250 - 200 - 0.5 * 50) * f + 250));
        EXPECT_GE(globeDraws, 1);
    }
}

TEST_F(MapGlobePointerTest, TheRectanglesCornerStaysOnItsPlaceWhileTheGlobeScrolls)
{
    const QPointF anchor = on(0, 0);
    // The anchor is kept as a geographic position, because its pixel changes once the globe
    // scrolls.
    const GeoPoint fixed = w.screenToGeo(float(anchor.x()), float(anchor.y()));
    move(anchor);
    press(anchor);
    move(QPointF(400, 200), Qt::LeftButton);
    ASSERT_TRUE(w.zoomDrawing());
    const MapView before = mapView;
    // Five pixels from the left border is within the edge zone, which starts the repeated
    // scrolling.
    move(QPointF(5, 200), Qt::LeftButton);
    ASSERT_TRUE(w.keyRepeatRunning());
    // Leaves at the first scroll step and gives up after 40 rounds, so a globe that never moves
    // fails the check below instead of hanging the test.
    for (int i = 0; i < 40 && mapView.globeCenterX == before.globeCenterX; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_NE(mapView.globeCenterX, before.globeCenterX);
    EXPECT_GE(globeDraws, 1);
    const ScreenPoint corner = globeGeoToScreen(mapView, fixed.lon, fixed.lat, true);
    const QRectF r = w.zoomRect();
    // The drag went up and to the left, so the fixed corner is the right and bottom one.
    EXPECT_NEAR(r.right(), corner.x, 1.0);
    EXPECT_NEAR(r.bottom(), corner.y, 1.0);
    release(QPointF(5, 200));
    EXPECT_FALSE(w.keyRepeatRunning());
}

TEST_F(MapGlobePointerTest, ThePopupOffersThePositionOnlyOnTheGlobe)
{
    struct Case {
        const char* name;
        QPointF at;
        bool onMap;
    };
    // The second point is 400 pixels from the centre, twice the radius. The popup must still open
    // there, only without the position items.
    const Case cases[] = {
        {"on the globe", QPointF(500, 250), true},
        {"beside it", QPointF(100, 250), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.clear();
        click(c.at, Qt::RightButton);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0], c.onMap);
    }
}

TEST_F(MapGlobePointerTest, MeasuringOnTheGlobe)
{
    // The measurement starts at the last pointer position, so the pointer must be placed before
    // the command.
    move(on(0, 0));
    w.taskCom(MapTaskDoubleClick);
    ASSERT_EQ(measureMode, 1);
    move(on(-10, 0));
    // "... beträgt 600.95sm (1112.95km)"
    static const QRegularExpression figure(QString::fromUtf8("beträgt (\\d+\\.\\d*)sm"));
    const QRegularExpressionMatch m = figure.match(status);
    ASSERT_TRUE(m.hasMatch()) << status.toStdString();
    const GeoPoint end = w.pointerPosition();
    // Compared with the pointer's own end position, not with (-10, 0), so the conversion from
    // pixels doesn't count as an error. The tolerance is 0.07 sm: 0.01 for the two decimals shown
    // and 0.06 for 600 sm.
    EXPECT_NEAR(m.captured(1).toDouble(), crvtest::oracleSm({0, 0}, end), 0.01 + 1e-4 * 600);
    EXPECT_TRUE(w.measureLabel()->isVisible());
    // Beyond the disc the measurement keeps its last end.
    move(QPointF(20, 20));
    EXPECT_EQ(measureMode, 1);
    // The answer must be waiting before the second command, which ends the measurement and asks
    // exactly one question.
    script->push(int(MsgBoxResult::Ok));
    w.taskCom(MapTaskDoubleClick);
    EXPECT_EQ(measureMode, 0);
    ASSERT_EQ(script->calls().size(), 1u);
}
