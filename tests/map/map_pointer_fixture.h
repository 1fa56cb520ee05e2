// A shown map window of 1000 x 500 pixels on the test world at scale 600
// with a scripted user, a program folder with its text settings, and the
// hooks the pointer tests watch (status text, position panels, popups,
// insert mode); mouse events sent as the toolkit sends them, and the edit
// menu's insert command as a stub.
#pragma once

#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "map_fixture.h"

#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>
#include <vector>

namespace crvtest {

using namespace crv;

// Builds the state a pointer test starts from and turns positions into mouse events. waypointAt
// and setTrip fill the global trip that the window reads; SetUp prepares globals and files, loads
// the window and then hangs recording hooks on it; at() converts a position to a pixel through the
// current mapView for move, press, release and click. Longitudes count west as positive, so -10 is
// 10° E. Events are delivered synchronously, so a test can check the result right after sending
// one.
inline crv::TripWaypoint waypointAt(float lon, float lat, const QString& name)
{
    TripWaypoint w;
    w.lon = lon;
    w.lat = lat;
    w.name = name;
    return w;
}

inline void setTrip(const std::vector<TripWaypoint>& wps)
{
    // The count is 16 bits wide; the largest trip built here, 20000 waypoints, still fits.
    tripHeader.count = int16_t(wps.size());
    // Index 0 is a filler, so waypoint i sits at index i. Two waypoints give 5 entries: the
    // filler, 1 and 2, and two spare ones behind them.
    tripWaypoints.assign(1, TripWaypoint{});
    tripWaypoints.insert(tripWaypoints.end(), wps.begin(), wps.end());
    tripWaypoints.resize(wps.size() + 3);
    for (size_t i = 1; i <= wps.size(); ++i)
        tripWaypoints[i].number = int16_t(i);
    // The legs start empty, so a leg with points in it later shows that the window has computed
    // it.
    tripLegs.assign(wps.size() + 2, PointList{});
}

class MapPointerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(programDir.isValid());
        resetModule1();
        resetFileCommandState();
        resetPlaceDatabase();
        resetPlaceList();
        setProgramFolder(programDir.path());
        QDir(programDir.path()).mkpath(QStringLiteral("files"));
        std::vector<QString> entries(42);
        writeDefTxtFile(defTxtPath(), entries);
        auto s = std::make_unique<ScriptedInteraction>();
        // Borrowed pointer: ownership moves into setUserInteraction below, and tests script their
        // answers through this one.
        script = s.get();
        previous = setUserInteraction(std::move(s));
        crvtest::prepareMapWindowWorld(dir.path(), 600);
        w.setDataFolder(dir.path());
        w.resize(1000, 500);
        w.show();
        w.load();
        // Set after load(), so these layers are on whatever loading has put there.
        w.mapState().layers.waypointCircles = true;
        w.mapState().layers.waypointCirclesEnabled = true;
        w.mapState().layers.tripLegs = true;
        w.hooks.setStatusText = [this](const QString& t) { status = t; };
        w.hooks.showPointerPosition = [this](const QString& lon, const QString& lat) {
            panelLon = lon;
            panelLat = lat;
        };
        w.hooks.showPopup = [this](const QPoint&, bool onMap) { popups.push_back(onMap); };
        w.hooks.insertMode = [this] { return insertMode; };
        w.hooks.tripManagerLoaded = [] { return true; };
    }
    void TearDown() override
    {
        setUserInteraction(std::move(previous));
        setProgramFolder(QString());
        resetModule1();
        resetFileCommandState();
        resetPlaceDatabase();
        resetPlaceList();
    }

    QPointF at(float lon, float lat) const
    {
        // Uses mapView as it is now: after a change of scale the same position gives another
        // pixel.
        const ScreenPoint p = flatGeoToScreen(mapView, lon, lat);
        return {p.x, p.y};
    }
    void send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, pos, w.mapToGlobal(pos), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    void move(QPointF pos, Qt::MouseButtons held = Qt::NoButton) { send(QEvent::MouseMove, pos, Qt::NoButton, held); }
    void press(QPointF pos, Qt::MouseButton b = Qt::LeftButton) { send(QEvent::MouseButtonPress, pos, b, b); }
    void release(QPointF pos, Qt::MouseButton b = Qt::LeftButton) { send(QEvent::MouseButtonRelease, pos, b, Qt::NoButton); }
    void click(QPointF pos, Qt::MouseButton b = Qt::LeftButton)
    {
        move(pos);
        press(pos, b);
        release(pos, b);
    }
    // The insert command as the edit menu runs it: a copy of the current
    // waypoint named "WP", after (or before) it, that follows the pointer.
    void installInsertCommand()
    {
        w.hooks.insertWaypoint = [this](bool before) {
            ++inserts;
            const int cur = std::clamp<int>(selection[1], 0, tripHeader.count);
            TripWaypoint copy = cur >= 1 ? tripWaypoints[size_t(cur)] : TripWaypoint{};
            copy.name = QStringLiteral("WP");
            copy.kind = SeaWaypoint;
            // With waypoint 1 current, inserting after it gives 2 and before it gives 1; with none
            // current both give 1.
            const int at = before ? std::max(cur, 1) : cur + 1;
            std::vector<TripWaypoint> wps(tripWaypoints.begin() + 1, tripWaypoints.begin() + 1 + tripHeader.count);
            wps.insert(wps.begin() + (at - 1), copy);
            setTrip(wps);
            // The new waypoint becomes the current one and starts to follow the pointer: -1 marks
            // a running drag, and the window sets it back to 0 at the drop or on cancel.
            wpDragIndex = int16_t(at);
            selection[1] = int16_t(at);
            wpDragActive = -1;
        };
    }

    // Declared before the window, so the folders outlive it when the fixture is destroyed.
    QTemporaryDir dir, programDir;
    crv::main w;
    ScriptedInteraction* script = nullptr;
    std::unique_ptr<UserInteraction> previous;
    QString status, panelLon, panelLat;
    std::vector<bool> popups;
    bool insertMode = false;
    int inserts = 0;
};

}  // namespace crvtest
