// A long seeded run of random gestures on the map window: moves (with and
// without held buttons, inside and beyond the window and its edge zone),
// presses, releases, double clicks, keys, the map's cancel and click
// commands, the zoom tool and insert mode switched on and off, and random
// answers to every question, on trips of 0, 1, 3 and 500 waypoints in the
// flat view and on the globe. After every event the window must be ready
// for the next one and the trip whole: no handler left holding the guard, a
// waypoint following the pointer only while the drag state says so, the
// count and the numbers matching the array, no off-map marker or NaN stored
// as a position, and the selection within its array and the trip.
#include "map_pointer_fixture.h"

#include "core/interaction.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>

using namespace crv;

namespace {

class MapGestureLoop : public crvtest::MapPointerFixture {
protected:
    void SetUp() override
    {
        MapPointerFixture::SetUp();
        installInsertCommand();
        setDefTxt(DefTxtEntry::NameAfterGeoName, QStringLiteral("X"));
        setDefTxt(DefTxtEntry::WaypointName, QStringLiteral("WP"));
        w.hooks.zoomToolPressed = [this] { return zoomTool; };
        w.hooks.setZoomTool = [this](bool on) { zoomTool = on; };
        w.hooks.insertBeforeCurrent = [this] { return pick(2) == 0; };
        w.hooks.tripManagerLoaded = [this] { return managerLoaded; };
        w.hooks.nearestGeoNameWithDistance = [](float, float) { return QStringLiteral("Nordsee (12 sm)"); };
        w.hooks.recordUndo = [this](int, const QString&) { ++undoEntries; };
        w.hooks.moveDatabasePlace = [](int32_t i, float lon, float lat) { return movePlace(i, lon, lat); };
        w.hooks.askRotationSteps = [this](std::array<float, 3>& steps) {
            steps = {1.f, 0.f, 0.f};
            return pick(2) == 0;
        };
        // The choice among stacked waypoints: cancelled, or one or the first
        // few kept.
        w.hooks.chooseWaypoints = [this](const QString&, bool) {
            const int n = std::clamp<int>(selectionCount, 0, 300);
            switch (pick(3)) {
            case 0: selectionCount = 0; break;
            case 1:
                if (n > 0) {
                    selection[1] = selection[size_t(1 + pick(n))];
                    selectionCount = 1;
                }
                break;
            default: selectionCount = int16_t(std::min(n, 1 + pick(3))); break;
            }
        };
        // The waypoint dialog: OK, Cancel, or OK with "no more dialogs".
        w.hooks.waypointDialog = [this](TripWaypoint&) {
            switch (pick(3)) {
            case 0: break;
            case 1: actionCancelled = true; break;
            default: mapInsertDialog = MapInsertDialog::Skip; break;
            }
        };
        // Places under some of the waypoints and beside them.
        listPlaces.assign(3, PlaceListRecord{});
        listPlaces[1].city = QStringLiteral("Kiel");
        listPlaces[1].typeCode = QStringLiteral("H");
        listPlaces[1].lon = -10;
        listPlaces[1].lat = 10;
        listPlaces[2].city = QStringLiteral("Bergen");
        listPlaces[2].lon = 20;
        listPlaces[2].lat = -15;
        listPlaceCount = 2;
        dbPlaces.assign(4, PlaceRecord{});
        dbPlaces[1].city = QStringLiteral("Oslo");
        dbPlaces[1].lon = -30;
        dbPlaces[1].lat = 20;
        dbPlaces[2].city = QStringLiteral("Riga");
        dbPlaces[2].lon = 5;
        dbPlaces[2].lat = 5;
        dbPlaceCount = 2;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // n waypoints around the middle of the view, every fourth on the one
    // before it (stacked), some on the places.
    void makeTrip(int n)
    {
        std::vector<TripWaypoint> wps;
        std::uniform_real_distribution<float> lon(-40, 40), lat(-25, 25);
        for (int i = 0; i < n; ++i) {
            TripWaypoint wp = crvtest::waypointAt(lon(rng), lat(rng), QStringLiteral("WP %1").arg(i + 1));
            if (i % 4 == 3)
                wp = wps.back();
            if (i % 7 == 5) {
                wp.lon = -10;
                wp.lat = 10;
            }
            wps.push_back(wp);
        }
        crvtest::setTrip(wps);
        if (n == 0)
            tripHeader.count = 0;
        selectionCount = int16_t(n > 0 ? 1 : 0);
        selection[1] = int16_t(n > 0 ? 1 + pick(n) : 0);
        w.detail(0);
    }

    void showGlobe(bool globe)
    {
        flatMapView = globe ? 0 : 1;
        if (globe) {
            // Facing (0, 0), the west on the left and the north up.
            mapView.globeRadius = 220;
            mapView.globeCenterX = w.width() / 2;
            mapView.globeCenterY = w.height() / 2;
            mapView.globeMatrix = {0, 1, 0, 0, 0, -1, -1, 0, 0};
        } else {
            mapView.scale = 600;
            w.getZentrus(0, 0);
        }
    }

    // A point: mostly inside the window, some in its edge zone, some beyond
    // it, some on a waypoint or a place.
    QPointF somewhere()
    {
        const int kind = pick(10);
        if (kind < 5)
            return QPointF(pick(1000), pick(500));
        if (kind == 5)
            return QPointF(pick(2) == 0 ? pick(18) : 982 + pick(18), pick(500));
        if (kind == 6)
            return QPointF(-60 + pick(1120), -60 + pick(620));
        float lon = -10, lat = 10;
        const int last = std::min<int>(tripHeader.count, int(tripWaypoints.size()) - 1);
        if (kind >= 8 && last >= 1) {
            const TripWaypoint& wp = tripWaypoints[size_t(1 + pick(last))];
            lon = wp.lon;
            lat = wp.lat;
        } else if (kind == 7) {
            lon = dbPlaces[1].lon;
            lat = dbPlaces[1].lat;
        }
        const ScreenPoint s = flatMapView == 0 ? globeGeoToScreen(mapView, lon, lat, true)
                                               : flatGeoToScreen(mapView, lon, lat);
        return QPointF(s.x + pick(5) - 2, s.y + pick(5) - 2);
    }

    Qt::MouseButton someButton()
    {
        const int b = pick(6);
        return b < 4 ? Qt::LeftButton : (b == 4 ? Qt::RightButton : Qt::MiddleButton);
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
    {
        QMouseEvent e(type, at, w.mapToGlobal(at), button, held, mods);
        QCoreApplication::sendEvent(&w, &e);
    }

    Qt::KeyboardModifiers someModifiers()
    {
        switch (pick(6)) {
        case 0: return Qt::ShiftModifier;
        case 1: return Qt::ControlModifier;
        case 2: return Qt::ControlModifier | Qt::ShiftModifier;
        default: return Qt::NoModifier;
        }
    }

    // One random event; its name goes into `what` for the failure report.
    void oneEvent(std::string& what)
    {
        // Enough random answers for any question the event asks.
        while (script->pendingAnswers() < 4)
            script->push(pick(8));
        const QPointF at = somewhere();
        std::ostringstream s;
        s << "(" << at.x() << "," << at.y() << ") ";
        const int kind = pick(100);
        if (kind < 40) {
            s << "move held=" << int(held);
            mouse(QEvent::MouseMove, at, Qt::NoButton, someModifiers());
        } else if (kind < 55) {
            const Qt::MouseButton b = someButton();
            s << "press " << int(b);
            held |= b;
            mouse(QEvent::MouseButtonPress, at, b, someModifiers());
        } else if (kind < 70) {
            Qt::MouseButton b = someButton();
            if (held & Qt::LeftButton)
                b = Qt::LeftButton;
            else if (held & Qt::RightButton)
                b = Qt::RightButton;
            s << "release " << int(b);
            held &= ~Qt::MouseButtons(b);
            mouse(QEvent::MouseButtonRelease, at, b, someModifiers());
        } else if (kind < 75) {
            s << "double click";
            held = Qt::LeftButton;
            mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
            held = Qt::NoButton;
            mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
            held = Qt::LeftButton;
            mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::NoModifier);
            held = Qt::NoButton;
            mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
        } else if (kind < 90) {
            static const Qt::Key keys[] = {
                Qt::Key_Escape, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_F5,  Qt::Key_H,    Qt::Key_S,
                Qt::Key_Z,      Qt::Key_N,     Qt::Key_R,         Qt::Key_M,   Qt::Key_Up,   Qt::Key_Down,
                Qt::Key_Left,   Qt::Key_Right, Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                Qt::Key_Pause,  Qt::Key_F10,   Qt::Key_F12,       Qt::Key_F1,  Qt::Key_F2,   Qt::Key_A,
            };
            const Qt::Key key = keys[pick(int(std::size(keys)))];
            const Qt::KeyboardModifiers mods = someModifiers();
            const int how = pick(3);
            s << "key " << key << " mods " << int(mods) << (how == 0 ? " down" : how == 1 ? " up" : " click");
            if (how == 0)
                QTest::keyPress(&w, key, mods);
            else if (how == 1)
                QTest::keyRelease(&w, key, mods);
            else
                QTest::keyClick(&w, key, mods);
        } else if (kind < 94) {
            const int16_t task = std::array<int16_t, 3>{MapTaskRightPress, MapTaskDoubleClick, MapTaskClick}[size_t(pick(3))];
            s << "taskCom " << task;
            w.taskCom(task);
        } else if (kind < 96) {
            zoomTool = !zoomTool;
            s << "zoom tool " << zoomTool;
            w.showZoomToolImage(zoomTool);
        } else if (kind < 98) {
            insertMode = !insertMode;
            mapInsertMode = insertMode;
            managerLoaded = pick(2) == 0;
            s << "insert mode " << insertMode;
        } else {
            s << "timers";
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        what = s.str();
    }

    // The checks after every event; the first failure names the event.
    ::testing::AssertionResult sound()
    {
        if (w.eventGuard())
            return ::testing::AssertionFailure() << "the guard is left set";
        if (wpDragActive != 0 && wpDragActive != -1)
            return ::testing::AssertionFailure() << "wpDragActive " << wpDragActive;
        const int count = tripHeader.count;
        if (count < 0 || count > maxTripWaypoints || size_t(count) >= tripWaypoints.size())
            return ::testing::AssertionFailure() << "count " << count << " array " << tripWaypoints.size();
        if (wpDragIndex != 0 && (wpDragActive == 0 || wpDragIndex < 1 || wpDragIndex > count))
            return ::testing::AssertionFailure() << "wpDragIndex " << wpDragIndex << " active " << wpDragActive
                                                 << " count " << count;
        if (wpDragActive != 0 && count < 1)
            return ::testing::AssertionFailure() << "a waypoint follows the pointer in an empty trip";
        for (int i = 1; i <= count; ++i) {
            const TripWaypoint& wp = tripWaypoints[size_t(i)];
            if (wp.number != i)
                return ::testing::AssertionFailure() << "waypoint " << i << " numbered " << wp.number;
            if (!std::isfinite(wp.lon) || !std::isfinite(wp.lat) || wp.lon == offMapLon || std::fabs(wp.lon) > 360 ||
                std::fabs(wp.lat) > 90)
                return ::testing::AssertionFailure() << "waypoint " << i << " at " << wp.lon << "," << wp.lat;
        }
        for (int i = 1; i <= dbPlaceCount; ++i)
            if (!std::isfinite(dbPlaces[size_t(i)].lon) || dbPlaces[size_t(i)].lon == offMapLon)
                return ::testing::AssertionFailure() << "place " << i << " at " << dbPlaces[size_t(i)].lon;
        if (selectionCount < 0 || selectionCount > 300)
            return ::testing::AssertionFailure() << "selectionCount " << selectionCount;
        for (int j = 1; j <= selectionCount; ++j)
            if (selection[size_t(j)] < 0 || selection[size_t(j)] > std::max(count, 1))
                return ::testing::AssertionFailure() << "selection(" << j << ") " << selection[size_t(j)]
                                                     << " count " << count;
        for (const GeoPoint& v : w.mapState().measureVertices)
            if (!std::isfinite(v.lon) || !std::isfinite(v.lat) || v.lon == offMapLon)
                return ::testing::AssertionFailure() << "measuring vertex " << v.lon << "," << v.lat;
        return ::testing::AssertionSuccess();
    }

    std::mt19937 rng;
    Qt::MouseButtons held;
    bool zoomTool = false, managerLoaded = true;
    int undoEntries = 0;
};

TEST_F(MapGestureLoop, ThousandsOfRandomGesturesLeaveTheMapReadyAndTheTripWhole)
{
    constexpr int eventsPerRun = 450;
    int events = 0;
    for (const bool globe : {false, true}) {
        for (const int n : {0, 1, 3, 500}) {
            SCOPED_TRACE(testing::Message() << (globe ? "globe" : "flat") << ", trip of " << n);
            rng.seed(unsigned(1000 * n + (globe ? 7 : 3)));
            // Every run starts from rest.
            held = Qt::NoButton;
            wpDragActive = 0;
            wpDragIndex = 0;
            measureMode = 0;
            actionCancelled = false;
            zoomTool = false;
            insertMode = false;
            mapInsertMode = false;
            mapInsertDialog = MapInsertDialog::Show;
            w.showZoomToolImage(false);
            showGlobe(globe);
            makeTrip(n);
            for (int i = 0; i < eventsPerRun; ++i, ++events) {
                std::string what;
                oneEvent(what);
                ASSERT_TRUE(sound()) << "event " << i << ": " << what;
            }
            // Let go of everything: no button stays held into the next run.
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                if (held & b) {
                    held &= ~Qt::MouseButtons(b);
                    mouse(QEvent::MouseButtonRelease, QPointF(500, 250), b, Qt::NoModifier);
                }
            QTest::keyClick(&w, Qt::Key_Escape);
            ASSERT_TRUE(sound());
        }
    }
    EXPECT_GE(events, 3000);
}

}  // namespace
