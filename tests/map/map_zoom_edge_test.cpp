// Moving the map with the mouse alone: the arrows of the edge zone and the
// press that scrolls there, and the zoom rectangle drawn by a left drag and
// applied by a click inside it.
#include "map/edge_zone.h"
#include "map/map_projection.h"
#include "map/ui/map_pointer_images.h"
#include "map/ui/map_window.h"
#include "map_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// The pointer side of the edge zone: edgePointerAt yields a zone flag, an arrow image and a scroll
// code. The image has eight directions but the code only four, 37 left, 38 up, 39 right and 40
// down, so a corner shows a diagonal arrow and scrolls sideways: (5, 5) gives the up-left image
// with code 37. Image and code are filled in outside the zone too, as at x = 19, so a caller has
// to look at inZone first.
TEST(EdgeZone, ArrowsAndDirectionsOfAWindowTwiceAsWideAsHigh)
{
    struct Case {
        float x, y;
        bool inZone;
        int image, code;
    };
    const Case cases[] = {
        {5, 250, true, PointerScrollLeft, 37},       {995, 250, true, PointerScrollRight, 39},
        {500, 5, true, PointerScrollUp, 38},         {500, 495, true, PointerScrollDown, 40},
        {5, 5, true, PointerScrollUpLeft, 37},       {995, 5, true, PointerScrollUpRight, 39},
        {995, 495, true, PointerScrollDownRight, 39}, {5, 495, true, PointerScrollDownLeft, 37},
        {18, 250, true, PointerScrollLeft, 37},      {19, 250, false, PointerScrollLeft, 37},
        {-40, 100, true, PointerScrollUpLeft, 37},  // outside the window with a held button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // edgePointerAt takes the position by reference and may shift it, so each case hands over
        // copies.
        float x = c.x, y = c.y;
        const EdgePointer e = edgePointerAt(1000, 500, x, y);
        EXPECT_EQ(e.inZone, c.inZone);
        EXPECT_EQ(e.image, c.image);
        EXPECT_EQ(e.code, c.code);
    }
    // The exact centre lines are taken a tenth of a pixel beside.
    float x = 500, y = 250;
    EXPECT_FALSE(edgePointerAt(1000, 500, x, y).inZone);
    EXPECT_FLOAT_EQ(x, 500.1f);
    EXPECT_FLOAT_EQ(y, 250.1f);
}

// The press side is stricter than the arrow side. At x = 18 the arrow already shows, yet a press
// there gives 0, as do the window's own borders at 0 and 1000. In a corner the horizontal zones
// are taken before the vertical ones: (990, 10) gives 39, not 38.
TEST(EdgeZone, APressScrollsOnlyStrictlyInsideAZoneTheFirstZoneWinning)
{
    struct Case {
        float x, y;
        int code;
    };
    const Case cases[] = {{0, 250, 0},    {18, 250, 0},   {10, 250, 37}, {990, 250, 39}, {990, 10, 39},
                          {10, 10, 37},   {500, 10, 38},  {500, 490, 40}, {500, 250, 0}, {1000, 250, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(edgePressCode(1000, 500, c.x, c.y), c.code);
    }
}

// Drives a shown 1000 x 500 window with synthetic mouse events. The state of the zoom tool is kept
// in zoomTool, which the window reads and sets through its hooks, and popups counts the requests
// for the popup menu. The window is declared after the folder, so it is destroyed before its data
// is removed.
class MapZoomEdgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp and keeps the test body from running; TearDown still
        // runs.
        ASSERT_TRUE(dir.isValid());
        resetModule1();
        crvtest::prepareMapWindowWorld(dir.path(), 600);
        w.setDataFolder(dir.path());
        w.resize(1000, 500);
        w.show();
        w.load();
        // These hooks are set after load(), so the first drawing runs without them. A test that
        // needs a hook during loading cannot use this fixture as it stands.
        w.hooks.zoomToolPressed = [this] { return zoomTool; };
        w.hooks.setZoomTool = [this](bool on) { zoomTool = on; };
        w.hooks.showPopup = [this](const QPoint&, bool) { ++popups; };
        // The circles give the overlays something to draw, which the fast scroll test needs to
        // tell picture() from basePicture().
        w.mapState().layers.waypointCircles = true;
        w.mapState().layers.waypointCirclesEnabled = true;
    }
    void TearDown() override { resetModule1(); }
    // `button` is the one that caused the event and `held` the buttons down after it: a press
    // lists its own button in both, a release no longer has it in `held`, and a move has no
    // causing button. sendEvent delivers at once, so a test can check the window on the next line.
    void send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, pos, w.mapToGlobal(pos), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    // The first move, with no button down, brings the pointer to the start before the press, as a
    // real mouse would.
    void drag(QPointF from, QPointF to, Qt::MouseButton b = Qt::LeftButton)
    {
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, b, b);
        send(QEvent::MouseMove, to, Qt::NoButton, b);
        send(QEvent::MouseButtonRelease, to, b, Qt::NoButton);
    }
    // A click is a drag of no length, so it also sends a move with the button held between press
    // and release.
    void click(QPointF at, Qt::MouseButton b = Qt::LeftButton) { drag(at, at, b); }

    QTemporaryDir dir;
    crv::main w;
    bool zoomTool = false;
    int popups = 0;
};

TEST_F(MapZoomEdgeTest, APressAtTheBorderScrollsUntilTheRelease)
{
    const MapView before = mapView;
    send(QEvent::MouseMove, QPointF(5, 250), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.pointerImage(), PointerScrollLeft);
    send(QEvent::MouseButtonPress, QPointF(5, 250), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(w.edgeScrolling());
    EXPECT_TRUE(w.keyRepeatRunning());
    // Scroll steps come from the event loop, so it has to be run here. The loop ends at the first
    // change of the offset, or after 20 rounds.
    for (int i = 0; i < 20 && mapView.offsetX == before.offsetX; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    send(QEvent::MouseButtonRelease, QPointF(5, 250), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(w.edgeScrolling());
    EXPECT_FALSE(w.keyRepeatRunning());
    // No popup at the release of a right press that scrolled.
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(w.swallowingNextClick());
}

// Keys and edge scrolling share one repeat series, so releasing an unrelated key such as A stops
// the scroll although the mouse button is still down. The later release of that button still opens
// no popup, because its press had scrolled.
TEST_F(MapZoomEdgeTest, AKeyReleaseEndsAnEdgeScrollForGood)
{
    send(QEvent::MouseMove, QPointF(5, 250), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, QPointF(5, 250), Qt::RightButton, Qt::RightButton);
    ASSERT_TRUE(w.keyRepeatRunning());
    QTest::keyPress(&w, Qt::Key_A);
    QTest::keyRelease(&w, Qt::Key_A);
    EXPECT_FALSE(w.edgeScrolling());
    EXPECT_FALSE(w.keyRepeatRunning());
    // The button still held: back in the zone, the map does not scroll again.
    send(QEvent::MouseMove, QPointF(300, 250), Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseMove, QPointF(4, 250), Qt::NoButton, Qt::RightButton);
    EXPECT_FALSE(w.keyRepeatRunning());
    send(QEvent::MouseButtonRelease, QPointF(4, 250), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(popups, 0);
}

TEST_F(MapZoomEdgeTest, AFastScrollLeavesTheOverlaysOutUntilItEnds)
{
    tripHeader.count = 1;
    // Waypoints are counted from 1 and entry 0 is not used, so the list must be longer than the
    // count.
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[1].lon = -10;
    tripWaypoints[1].lat = 5;
    // At scale 2400 the world picture is 4800 pixels wide, far more than the window, which leaves
    // room to scroll. Centring on the waypoint puts its circle in the picture.
    mapView.scale = 2400;
    w.getZentrus(-10, 5);
    // Guards the comparisons below: if the overlays drew nothing, the two pictures would be equal
    // at any time.
    ASSERT_NE(w.picture(), w.basePicture());  // the waypoint's circle
    mapView.fastScroll = 1;

    // A key's first step draws the base map alone; the first move after it
    // draws the overlays.
    QTest::keyPress(&w, Qt::Key_PageUp);
    EXPECT_EQ(w.picture(), w.basePicture());
    send(QEvent::MouseMove, QPointF(500, 250), Qt::NoButton, Qt::NoButton);
    EXPECT_NE(w.picture(), w.basePicture());
    QTest::keyRelease(&w, Qt::Key_PageUp);

    // While the mouse scrolls at the edge the moves leave them out; the
    // release draws them.
    const MapView before = mapView;
    send(QEvent::MouseMove, QPointF(5, 250), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, QPointF(5, 250), Qt::LeftButton, Qt::LeftButton);
    for (int i = 0; i < 40 && mapView.offsetX == before.offsetX; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Without a scroll step behind it, the next check would say nothing about moves made during a
    // scroll.
    ASSERT_NE(mapView.offsetX, before.offsetX);
    send(QEvent::MouseMove, QPointF(6, 250), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w.picture(), w.basePicture());
    send(QEvent::MouseButtonRelease, QPointF(6, 250), Qt::LeftButton, Qt::NoButton);
    EXPECT_NE(w.picture(), w.basePicture());
}

TEST_F(MapZoomEdgeTest, TheRectanglesFixedCornerStaysOnItsPlaceWhileTheMapScrolls)
{
    mapView.scale = 2400;
    w.getZentrus(0, 0);
    // Taken before the drag, because the same screen point lies on another map position once the
    // map has scrolled.
    const GeoPoint fixed = w.screenToGeo(500, 250);
    send(QEvent::MouseMove, QPointF(500, 250), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, QPointF(500, 250), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(300, 200), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(w.zoomDrawing());
    // At the border the map scrolls; after each step, before any further
    // move, the corner is back on its map position.
    const MapView before = mapView;
    // The press was in the middle of the window; with a rectangle being drawn, moving into the
    // zone is enough to start the scroll.
    send(QEvent::MouseMove, QPointF(5, 200), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(w.keyRepeatRunning());
    for (int i = 0; i < 40 && mapView.offsetX == before.offsetX; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_NE(mapView.offsetX, before.offsetX);
    // The drag went left and up, so the fixed corner is the right and bottom of the rectangle,
    // calculated here with the scrolled view. Left and top stay with the pointer at (5, 200).
    const ScreenPoint corner = flatGeoToScreen(mapView, fixed.lon, fixed.lat);
    const QRectF r = w.zoomRect();
    EXPECT_NEAR(r.right(), corner.x, 1.0);
    EXPECT_NEAR(r.bottom(), corner.y, 1.0);
    EXPECT_NEAR(r.left(), 5, 1.0);
    EXPECT_NEAR(r.top(), 200, 1.0);
    send(QEvent::MouseButtonRelease, QPointF(5, 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(w.keyRepeatRunning());
}

TEST_F(MapZoomEdgeTest, TheRightPressOfTheMapCommandScrollsFromTheEdge)
{
    // The command carries no position of its own, so the pointer must be moved into the zone
    // first. No press event is sent, yet the button's release ends the scroll.
    send(QEvent::MouseMove, QPointF(995, 250), Qt::NoButton, Qt::NoButton);
    w.taskCom(MapTaskRightPress);
    EXPECT_TRUE(w.edgeScrolling());
    EXPECT_TRUE(w.keyRepeatRunning());
    send(QEvent::MouseButtonRelease, QPointF(995, 250), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(w.keyRepeatRunning());
}

TEST_F(MapZoomEdgeTest, ADragOfSixPixelsLeavesARectangleAndFiveDoNot)
{
    tripHeader.count = 1;
    tripWaypoints.assign(3, TripWaypoint{});
    const ScreenPoint wp = flatGeoToScreen(mapView, -10, 5);
    tripWaypoints[1].lon = -10;
    tripWaypoints[1].lat = 5;
    struct Case {
        int width;
        bool kept;
    };
    for (const Case c : {Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.width);
        // The dropped rectangle of the first case selects the waypoint, so the count is cleared
        // for each case.
        selectionCount = 0;
        // The height is 10 pixels in both cases, so the width alone decides. The drag ends exactly
        // on the waypoint, where a plain click would select it.
        const QPointF from(wp.x - c.width, wp.y - 10);
        drag(from, QPointF(wp.x, wp.y));
        EXPECT_EQ(w.zoomRectShown(), c.kept);
        EXPECT_EQ(zoomTool, c.kept);
        // Only the click after a dropped rectangle selects.
        EXPECT_EQ(selectionCount, c.kept ? 0 : 1);
        if (c.kept) {
            // A right press removes it without a popup.
            click(QPointF(wp.x, wp.y), Qt::RightButton);
            EXPECT_FALSE(w.zoomRectShown());
            EXPECT_FALSE(zoomTool);
            EXPECT_EQ(popups, 0);
        }
    }
}

TEST_F(MapZoomEdgeTest, AClickInsideZoomsSoTheRectangleFillsTheWindow)
{
    struct Case {
        int32_t scale, expected;
    };
    // The rectangle is 100 pixels wide in a window of 1000, so the scale grows tenfold: 1500
    // becomes 15000. For 30000 that would be 300000, which is cut to the ceiling; the rectangle's
    // middle is still centred, but it no longer fills the width.
    for (const Case c : {Case{1500, 15000}, Case{30000, flatZoomCeiling}}) {
        SCOPED_TRACE(c.scale);
        mapView.scale = c.scale;
        mapView.offsetX = -1000;
        mapView.offsetY = -500;
        drag(QPointF(300, 200), QPointF(400, 260));
        ASSERT_TRUE(w.zoomRectShown());
        const QRectF r = w.zoomRect();
        EXPECT_EQ(r.width(), 100);
        click(QPointF(350, 230));
        EXPECT_FALSE(w.zoomRectShown());
        EXPECT_FALSE(zoomTool);
        EXPECT_EQ(mapView.scale, c.expected);
        const float f = float(c.expected) / float(c.scale);
        // The middle of the rectangle, 50 pixels right of its left side, moves to the middle of
        // the window. In the first case that is (-1000 - 300 - 50) * 10 + 500 = -13000.
        EXPECT_EQ(mapView.offsetX, roundEven((-1000 - 300 - 50) * f + 500));
        // Vertically the middle is 25 pixels below the top: half the width times the window's
        // ratio of 0.5, not half of the 60 pixels dragged. In the first case the offset is (-500 -
        // 200 - 25) * 10 + 250 = -7000.
        EXPECT_EQ(mapView.offsetY, roundEven((-500 - 200 - 0.5 * 50) * f + 250));
    }
}

TEST_F(MapZoomEdgeTest, AClickOutsideDropsTheRectangleAndActsAsAPlainClick)
{
    drag(QPointF(300, 200), QPointF(400, 260));
    ASSERT_TRUE(w.zoomRectShown());
    const int32_t scale = mapView.scale;
    click(QPointF(700, 400));
    EXPECT_FALSE(w.zoomRectShown());
    EXPECT_EQ(mapView.scale, scale);
    // The right button never draws one.
    drag(QPointF(300, 200), QPointF(400, 260), Qt::RightButton);
    EXPECT_FALSE(w.zoomRectShown());
    // The one popup comes from the right drag: it started away from the edge and had no rectangle
    // to remove, so its release counts as an ordinary right click.
    EXPECT_EQ(popups, 1);
}

}  // namespace

namespace {

// Pictures of the band of a dragged waypoint and of a zoom rectangle, for
// looking at: CRV_SHOT_DIR=<folder> test_map --gtest_filter=MapPointerShots*
TEST_F(MapZoomEdgeTest, MapPointerShotsBandAndRectangle)
{
    // Needs a folder to write to, so a normal run skips it.
    const QString out = qEnvironmentVariable("CRV_SHOT_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    tripHeader.count = 3;
    tripWaypoints.assign(6, TripWaypoint{});
    const float pos[3][2] = {{-5, 2}, {-15, 8}, {-30, -5}};
    for (int i = 1; i <= 3; ++i) {
        tripWaypoints[size_t(i)].lon = pos[i - 1][0];
        tripWaypoints[size_t(i)].lat = pos[i - 1][1];
        tripWaypoints[size_t(i)].name = QStringLiteral("WP %1").arg(i);
    }
    tripLegs.assign(5, PointList{});
    selectionCount = 1;
    // The selection list also starts at 1. Waypoint 2, the middle one of the trip, is selected and
    // is the one dragged below.
    selection[1] = 2;
    w.mapState().layers.tripLegs = true;
    // Run after the trip, selection and layer settings are in place, since they were written
    // directly and the window has to take them up.
    w.detail(0);
    const ScreenPoint s = flatGeoToScreen(mapView, -15, 8);
    send(QEvent::MouseMove, QPointF(s.x, s.y), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, QPointF(s.x, s.y), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(s.x + 60, s.y - 90), Qt::NoButton, Qt::LeftButton);
    // Grabbed before the release, while the waypoint is still being dragged.
    EXPECT_TRUE(w.grab().save(out + QStringLiteral("/map_drag_band.png")));
    send(QEvent::MouseButtonRelease, QPointF(s.x + 60, s.y - 90), Qt::LeftButton, Qt::NoButton);
    selectionCount = 0;
    drag(QPointF(300, 120), QPointF(520, 260));
    EXPECT_TRUE(w.grab().save(out + QStringLiteral("/map_zoom_rectangle.png")));
    click(QPointF(900, 450));  // outside: the rectangle goes

    // A rectangle drawn to the left border while the map scrolls: its
    // fixed corner rides along with the map.
    mapView.scale = 2400;
    w.getZentrus(-15, 5);
    const ScreenPoint fixed = flatGeoToScreen(mapView, -15, 8);
    // Starts 40 pixels beside waypoint 2, so that the press begins a rectangle and does not take
    // hold of the waypoint.
    send(QEvent::MouseMove, QPointF(fixed.x + 40, fixed.y), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, QPointF(fixed.x + 40, fixed.y), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(300, 150), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(5, 150), Qt::NoButton, Qt::LeftButton);
    const MapView before = mapView;
    // Lets the map run about 150 pixels so that the shift shows in the picture, but gives up after
    // 60 rounds.
    for (int i = 0; i < 60 && std::abs(mapView.offsetX - before.offsetX) < 150; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(w.grab().save(out + QStringLiteral("/map_zoom_rectangle_scrolled.png")));
    send(QEvent::MouseButtonRelease, QPointF(5, 150), Qt::LeftButton, Qt::NoButton);
}

}  // namespace
