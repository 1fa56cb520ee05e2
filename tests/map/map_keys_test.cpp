// The map window's keys, typed as the user types them: stepping the current
// waypoint, the globe's hatching and rotation, the position freeze, Esc,
// hiding and moving places, centring on the pointer, the keys passed on to
// the route calculation and to the names and places.
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "map_window_fixture.h"

#include "core/change_notifier.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

class MapKeysTest : public crvtest::MapWindowFixture {
protected:
    void TearDown() override
    {
        resetPlaceDatabase();
        resetPlaceList();
    }
    // Place 5 of the database at (-20, 10), place 7 at (-40, 10), and place
    // 3 of the fixed list at (20, -10).
    void places()
    {
        dbPlaces.assign(9, PlaceRecord{});
        dbPlaces[5].city = QStringLiteral("Oslo");
        dbPlaces[5].lon = -20;
        dbPlaces[5].lat = 10;
        dbPlaces[7].city = QStringLiteral("Riga");
        dbPlaces[7].lon = -40;
        dbPlaces[7].lat = 10;
        for (int i : {1, 2, 3, 4, 6})
            dbPlaces[size_t(i)].lon = 150;  // far away
        dbPlaceCount = 7;
        listPlaces.assign(4, PlaceListRecord{});
        listPlaces[3].city = QStringLiteral("Kiel");
        listPlaces[3].lon = 20;
        listPlaces[3].lat = -10;
        listPlaces[1].lon = listPlaces[2].lon = 150;
        listPlaceCount = 3;
    }
    // The pointer moves to a position, and the map finds what is there.
    void hover(float lon, float lat)
    {
        const ScreenPoint p = flatGeoToScreen(mapView, lon, lat);
        QMouseEvent move(QEvent::MouseMove, QPointF(p.x, p.y), w.mapToGlobal(QPointF(p.x, p.y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &move);
    }
    void trip(int n)
    {
        tripHeader.count = int16_t(n);
        tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
        for (int i = 1; i <= n; ++i) {
            tripWaypoints[size_t(i)].lon = -10.f * i;
            tripWaypoints[size_t(i)].lat = 5.f * i;
            tripWaypoints[size_t(i)].number = int16_t(i);
        }
    }
};

}  // namespace

TEST_F(MapKeysTest, CtrlArrowsStepTheCurrentWaypointWithinTheTrip)
{
    struct Case {
        const char* name;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to;
    };
    const Case cases[] = {
        {"next", 2, Qt::Key_Down, Qt::ControlModifier, 3},
        {"next by page", 2, Qt::Key_PageDown, Qt::ControlModifier, 3},
        {"previous", 2, Qt::Key_Up, Qt::ControlModifier, 1},
        {"previous by page", 2, Qt::Key_PageUp, Qt::ControlModifier, 1},
        {"the last stays", 3, Qt::Key_Down, Qt::ControlModifier, 3},
        {"the first stays", 1, Qt::Key_Up, Qt::ControlModifier, 1},
        {"beyond the trip is brought back", 250, Qt::Key_Down, Qt::ControlModifier, 3},
        {"with Shift too", 1, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 2},
    };
    trip(3);
    QSignalSpy rowMoves(&changeNotifier(), &ChangeNotifier::selectionChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selection[1] = int16_t(c.from);
        selectionCount = 4;
        const MapView before = mapView;
        QTest::keyClick(&w, c.key, c.mods);
        EXPECT_EQ(selection[1], c.to);
        EXPECT_EQ(selectionCount, 1);
        EXPECT_TRUE(w.waypointMarker().has_value());
        if (!(c.mods & Qt::ShiftModifier)) {
            EXPECT_EQ(mapView, before);  // Ctrl alone does not move the map
        }
        EXPECT_FALSE(w.keyRepeatRunning());
    }
    EXPECT_EQ(rowMoves.count(), int(std::size(cases)));
}

TEST_F(MapKeysTest, CtrlShiftStepCentresOnTheWaypointAndCanBeUndone)
{
    trip(3);
    mapView.scale = 2400;
    w.getZentrus(0, 0);
    selection[1] = 1;
    selectionCount = 1;
    QTest::keyClick(&w, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    const GeoPoint centre = parsePositionText(w.getAMP(-1));
    EXPECT_NEAR(centre.lon, -20.f, 0.2);
    EXPECT_NEAR(centre.lat, 10.f, 0.2);
    ASSERT_TRUE(w.getUndoRedoMapState(-1));
    w.redoUndoMap(-1);
    EXPECT_NEAR(parsePositionText(w.getAMP(-1)).lon, 0.f, 0.2);
}

TEST_F(MapKeysTest, NoStepWhileARouteIsHeldOrWithoutWaypoints)
{
    QSignalSpy rowMoves(&changeNotifier(), &ChangeNotifier::selectionChanged);
    trip(3);
    calcTrackValid = -1;
    selection[1] = 2;
    selectionCount = 2;
    QTest::keyClick(&w, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(selection[1], 2);
    EXPECT_EQ(selectionCount, 2);
    calcTrackValid = 0;
    for (int n : {0, -1}) {
        SCOPED_TRACE(n);
        tripHeader.count = int16_t(n);
        tripWaypoints.assign(1, TripWaypoint{});
        selection[1] = 0;
        selectionCount = 0;
        QTest::keyClick(&w, Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(selectionCount, 0);
        EXPECT_EQ(selection[1], 0);
        EXPECT_FALSE(w.waypointMarker().has_value());
    }
    EXPECT_EQ(rowMoves.count(), 0);
}

TEST_F(MapKeysTest, GlobeHatchingAndRotation)
{
    int globeDraws = 0;
    w.hooks.drawGlobe = [&] { ++globeDraws; };
    int asked = 0;
    std::array<float, 3> answer{1.f, 2.f, 3.f};
    bool cancel = false;
    w.hooks.askRotationSteps = [&](std::array<float, 3>& steps) {
        ++asked;
        EXPECT_EQ(steps, w.rotationSteps());  // the last steps are offered again
        steps = answer;
        return !cancel;
    };
    int ticks = 0;
    w.hooks.stepGlobeRotation = [&] { ++ticks; };

    // The flat map has neither.
    QTest::keyClick(&w, Qt::Key_N);
    QTest::keyClick(&w, Qt::Key_R);
    w.frmKeyDo(false, 82, 0);
    EXPECT_FALSE(w.globeHatch());
    EXPECT_FALSE(w.globeRotating());
    EXPECT_EQ(asked, 0);

    flatMapView = 0;
    QTest::keyClick(&w, Qt::Key_N);
    EXPECT_TRUE(w.globeHatch());
    EXPECT_EQ(globeDraws, 1);
    QTest::keyClick(&w, Qt::Key_N, Qt::ShiftModifier);
    EXPECT_FALSE(w.globeHatch());

    QTest::keyClick(&w, Qt::Key_R);
    EXPECT_TRUE(w.globeRotating());
    EXPECT_EQ(w.rotationSteps(), answer);
    QElapsedTimer waited;
    waited.start();
    while (ticks == 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GT(ticks, 0);
    // The second R stops it and takes the rotation's note off the status bar.
    status = QStringLiteral("ROTATION AKTIV | Kiel");
    w.frmKeyDo(false, 82, 0);  // the menu item "Rotieren"
    EXPECT_FALSE(w.globeRotating());
    EXPECT_EQ(status, QStringLiteral("Kiel"));
    EXPECT_EQ(asked, 1);
    // A cancelled question leaves it off and the steps as they were.
    cancel = true;
    answer = {9.f, 9.f, 9.f};
    QTest::keyClick(&w, Qt::Key_R);
    EXPECT_FALSE(w.globeRotating());
    EXPECT_EQ(w.rotationSteps(), (std::array<float, 3>{1.f, 2.f, 3.f}));
    EXPECT_EQ(asked, 2);
}

TEST_F(MapKeysTest, HFreezesThePositionDisplayWhileHeld)
{
    QTest::keyPress(&w, Qt::Key_H);
    EXPECT_TRUE(w.positionDisplayFrozen());
    QTest::keyRelease(&w, Qt::Key_H);
    EXPECT_FALSE(w.positionDisplayFrozen());
    // Another key pressed meanwhile ends it too.
    QTest::keyPress(&w, Qt::Key_H);
    QTest::keyPress(&w, Qt::Key_Q);
    EXPECT_FALSE(w.positionDisplayFrozen());
    QTest::keyRelease(&w, Qt::Key_Q);
    QTest::keyRelease(&w, Qt::Key_H);
}

TEST_F(MapKeysTest, EscCancelsWhatThePointerStarted)
{
    struct Case {
        const char* name;
        bool zoomTool;
        int16_t measuring;
        int16_t dragging;
        bool toolReleased;      // the zoom is cancelled
        int16_t measureAfter;
        bool clickSwallowed;    // a measurement or a drag was cancelled
    };
    const Case cases[] = {
        {"zoom tool, even while measuring", true, 1, 0, true, 1, false},
        {"measuring", false, 1, 0, false, 0, true},
        {"measuring from the waypoint", false, 2, 0, false, 0, true},
        {"a waypoint follows the pointer", false, 0, -1, false, 0, true},
        {"nothing", false, 0, 0, false, 0, false},
    };
    bool tool = false;
    w.hooks.zoomToolPressed = [&] { return tool; };
    w.hooks.setZoomTool = [&](bool on) { tool = on; };
    places();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain move over the database place leaves the click to the map again.
        wpDragActive = 0;
        measureMode = 0;
        // The click a case before left to be swallowed comes (a right
        // click, which has nothing else to do now).
        tool = false;
        if (w.swallowingNextClick())
            QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(300, 150));
        ASSERT_FALSE(w.swallowingNextClick());
        hover(-20, 10);
        ASSERT_FALSE(w.clickHandled());
        tool = c.zoomTool;
        measureMode = c.measuring;
        wpDragActive = c.dragging;
        QTest::keyPress(&w, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(w.placeMoveIndex(), 5);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.placeMoveIndex(), 0);  // a place waiting to be moved stays
        EXPECT_EQ(c.zoomTool && !tool, c.toolReleased);
        EXPECT_EQ(wpDragActive, 0);
        EXPECT_EQ(measureMode, c.measureAfter);
        // A cancelled measurement or drag swallows the next click.
        EXPECT_EQ(w.swallowingNextClick(), c.clickSwallowed);
        if (c.measuring > 0 && !c.zoomTool) {
            EXPECT_TRUE(w.clickHandled());  // the ended measurement took the click
        }
        QTest::keyRelease(&w, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_TRUE(crvtest::script().calls().empty());  // no message
}

TEST_F(MapKeysTest, SHidesTheHoveredPlace)
{
    std::vector<int> hidden;
    w.hooks.hidePlace = [&](int16_t i) { hidden.push_back(i); };
    places();
    trip(1);  // a waypoint at (-10, 5)
    w.mapState().layers.waypointCirclesEnabled = true;
    struct Case {
        const char* name;
        float lon, lat;
        std::vector<int> hides;
    };
    const Case cases[] = {
        {"a place of the database", -40, 10, {7}},
        {"a place of the fixed list, by its negated index", 20, -10, {-3}},
        {"a waypoint", -10, 5, {}},
        {"open sea", 60, -40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hidden.clear();
        hover(c.lon, c.lat);
        QTest::keyClick(&w, Qt::Key_S);
        EXPECT_EQ(hidden, c.hides);
    }
    // Forwarded: the info window's hide button names its place; another
    // window's S names none.
    hidden.clear();
    hover(-40, 10);
    w.frmKeyDo(true, 83, 4);
    w.frmKeyDo(true, 83, -999);
    EXPECT_EQ(hidden, std::vector<int>{4});
}

TEST_F(MapKeysTest, ZCentresOnTheLastPointerPositionOnTheMap)
{
    mapView.scale = 2400;
    w.getZentrus(0, 0);
    const ScreenPoint p = flatGeoToScreen(mapView, -12.f, 8.f);
    w.setPointer(p.x, p.y);
    w.setPointer(5000.f, 5000.f);  // then off the map
    QTest::keyClick(&w, Qt::Key_Z);
    const GeoPoint centre = parsePositionText(w.getAMP(-1));
    EXPECT_NEAR(centre.lon, -12.f, 0.1);
    EXPECT_NEAR(centre.lat, 8.f, 0.1);
    ASSERT_TRUE(w.getUndoRedoMapState(-1));
}

// A letter held with Ctrl is a menu's key (Ctrl+Z undo, Ctrl+S save, Ctrl+N
// a new trip, Ctrl+R the rivers): the map's own command of that letter does
// not run, neither when the menu item is greyed and the map gets the press,
// nor when the menu took the press and the map sees only the release, with
// Ctrl lifted before the letter.
TEST_F(MapKeysTest, LettersHeldWithCtrlLeaveTheMapsLetterCommandsAlone)
{
    mapView.scale = 2400;
    places();
    std::vector<int> hidden;
    w.hooks.hidePlace = [&](int16_t i) { hidden.push_back(i); };
    int asked = 0;
    w.hooks.askRotationSteps = [&](std::array<float, 3>&) {
        ++asked;
        return false;
    };
    w.hooks.drawGlobe = [] {};
    auto centre = [] { return QStringLiteral("%1 %2 %3").arg(mapView.centralMeridian).arg(mapView.offsetX).arg(mapView.offsetY); };
    QString centreBefore;
    struct Case {
        const char* name;
        Qt::Key key;
        bool globe;
        std::function<bool()> acted;
    };
    const Case cases[] = {
        {"Z centres on the pointer", Qt::Key_Z, false, [&] { return centre() != centreBefore; }},
        {"S hides the hovered place", Qt::Key_S, false, [&] { return !hidden.empty(); }},
        {"N hatches the globe", Qt::Key_N, true, [&] { return w.globeHatch(); }},
        {"R asks for the globe's rotation", Qt::Key_R, true, [&] { return asked > 0; }},
    };
    enum class Way { Plain, Ctrl, CtrlLiftedFirst, ReleaseOnly };
    const std::pair<Way, const char*> ways[] = {{Way::Plain, "the letter alone acts"},
                                                {Way::Ctrl, "Ctrl and the letter"},
                                                {Way::CtrlLiftedFirst, "Ctrl lifted before the letter"},
                                                {Way::ReleaseOnly, "only the release, the press taken by a menu"}};
    for (const Case& c : cases)
        for (const auto& [way, wayName] : ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + wayName);
            flatMapView = 0;
            if (w.globeHatch())
                QTest::keyClick(&w, Qt::Key_N);  // the hatching off again
            flatMapView = c.globe ? 0 : -1;
            w.getZentrus(0, 0);
            hover(-40, 10);  // over a place of the database, off the centre
            hidden.clear();
            asked = 0;
            centreBefore = centre();
            switch (way) {
            case Way::Plain: QTest::keyClick(&w, c.key); break;
            case Way::Ctrl: QTest::keyClick(&w, c.key, Qt::ControlModifier); break;
            case Way::CtrlLiftedFirst:
                QTest::keyPress(&w, c.key, Qt::ControlModifier);
                QTest::keyRelease(&w, c.key);
                break;
            case Way::ReleaseOnly: QTest::keyRelease(&w, c.key); break;
            }
            EXPECT_EQ(c.acted(), way == Way::Plain);
        }
    flatMapView = -1;
}

TEST_F(MapKeysTest, CalculationKeysArePassedOnOnlyWhenTheyApply)
{
    std::vector<int> passed;
    w.hooks.calculationKey = [&](int code, int) { passed.push_back(code); };
    bool shown = false;
    w.hooks.calculationOutputShown = [&] { return shown; };
    struct Case {
        Qt::Key key;
        int code;
        int16_t running;
        bool outputShown;
        bool passes;
    };
    const Case cases[] = {
        {Qt::Key_Pause, 19, -1, false, true},  {Qt::Key_F10, 121, -1, false, true},
        {Qt::Key_F11, 122, -1, false, true},   {Qt::Key_F12, 123, -1, false, true},
        {Qt::Key_F11, 122, 0, true, false},    {Qt::Key_Home, 36, 0, true, true},
        {Qt::Key_End, 35, 0, true, true},      {Qt::Key_End, 35, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        passed.clear();
        calcRunning = c.running;
        shown = c.outputShown;
        QTest::keyClick(&w, c.key);
        EXPECT_EQ(passed, c.passes ? std::vector<int>{c.code} : std::vector<int>{});
    }
}

TEST_F(MapKeysTest, CtrlShiftMMovesTheHoveredDatabasePlaceWhereMIsReleased)
{
    mapView.scale = 1800;
    w.getZentrus(0, 0);
    places();
    hover(-20, 10);
    struct Move {
        int32_t index;
        float lon, lat;
    };
    std::vector<Move> moves;
    w.hooks.moveDatabasePlace = [&](int32_t i, float lon, float lat) {
        moves.push_back({i, lon, lat});
        return true;
    };
    QTest::keyPress(&w, Qt::Key_Control);
    QTest::keyPress(&w, Qt::Key_Shift, Qt::ControlModifier);
    QTest::keyPress(&w, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.placeMoveIndex(), 5);
    const ScreenPoint p = flatGeoToScreen(mapView, -3.f, 4.f);
    w.setPointer(p.x, p.y);
    QTest::keyRelease(&w, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].index, 5);
    EXPECT_NEAR(moves[0].lon, -3.f, 0.1);
    EXPECT_NEAR(moves[0].lat, 4.f, 0.1);
    EXPECT_EQ(w.placeMoveIndex(), 0);

    // Not over a database place, or M without Ctrl+Shift: nothing is armed.
    struct Case {
        const char* name;
        float lon, lat;
        Qt::KeyboardModifiers mods;
    };
    const Case cases[] = {
        {"a place of the fixed list", 20, -10, Qt::ControlModifier | Qt::ShiftModifier},
        {"open sea", 60, -40, Qt::ControlModifier | Qt::ShiftModifier},
        {"M with Ctrl alone", -20, 10, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover(c.lon, c.lat);
        QTest::keyPress(&w, Qt::Key_M, c.mods);
        EXPECT_EQ(w.placeMoveIndex(), 0);
        QTest::keyRelease(&w, Qt::Key_M, c.mods);
    }
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(MapKeysTest, CtrlF1ToF3AskForNamesAndPlacesAtThePointer)
{
    std::vector<int> tasks;
    w.hooks.frameTask = [&](int t) { tasks.push_back(t); };
    QTest::keyClick(&w, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_F3, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClick(&w, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tasks, (std::vector<int>{15, 16, 17}));
}

TEST_F(MapKeysTest, AHeldKeyIsRefusedWhileAHandlerRuns)
{
    // A modal question of the rotation holds the map's handlers: keys that
    // arrive meanwhile do nothing.
    flatMapView = 0;
    trip(3);
    selection[1] = 1;
    selectionCount = 1;
    w.hooks.askRotationSteps = [&](std::array<float, 3>&) {
        QTest::keyClick(&w, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_N);
        return false;
    };
    QTest::keyClick(&w, Qt::Key_R);
    EXPECT_EQ(selection[1], 1);
    EXPECT_FALSE(w.globeHatch());
    // Forwarded keys are never refused.
    w.hooks.askRotationSteps = [&](std::array<float, 3>&) {
        w.frmKeyDo(false, 78, 0);
        return false;
    };
    QTest::keyClick(&w, Qt::Key_R);
    EXPECT_TRUE(w.globeHatch());
}
