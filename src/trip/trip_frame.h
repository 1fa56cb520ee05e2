// What the trip file commands need of the main window, and only it can do:
// map redraws of a trip file's view, captions, the status bar, the busy
// state, which windows are loaded and active, and the menu states. The main
// window installs its implementation; until then (and in tests) a
// do-nothing frame is in place. Every method must tolerate being called with
// the window in question not loaded. A changed trip is announced through
// core/change_notifier.h; the operations of the other subsystems are in
// trip_peers.h.
#pragma once

#include "core/geo/geo_point.h"
#include "core/module1.h"

#include <QString>
#include <vector>

namespace crv {

// The kinds of child window the file commands tell apart.
enum class ActiveWindow { Map, TripManager, InsertTripManager, Timetable, FuelTable, Other };

class TripFrame {
public:
    virtual ~TripFrame() = default;

    // ---- map ----
    // The map remembers the current view before a trip's view replaces it.
    virtual void rememberMapView() {}
    // After a trip file's view was taken: the base map of the flat map or
    // the globe, the globe placed to show the trip read (its waypoints'
    // positions).
    virtual void redrawMapBase(bool flat, std::vector<GeoPoint> trip) {}
    // After a failed read: base map and overlays.
    virtual void redrawMapAfterFailedRead() {}
    virtual void hideWaypointMarker() {}
    virtual void setMapCaption(const QString& caption) {}
    virtual QString mapCaption() const { return {}; }
    virtual void bringMapToFront() {}
    // Ticks the legs item when neither the legs nor the waypoint circles are ticked.
    virtual void ensureTripLinesShown() {}
    // Clears the tick of the computed route.
    virtual void hideComputedRoute() {}
    // Hides the calculation output window when it is shown.
    virtual void hideCalcOutput() {}

    // ---- main window ----
    virtual void setBusy(bool on) {}
    // True while a route calculation runs.
    virtual bool isCalculationRunning() const { return false; }
    virtual void refreshCommandState() {}   // status bar, toolbar, undo texts
    virtual void setStatusText(const QString& text) {}
    virtual void arrangeStandard() {}
    // Menu state after a trip was opened (view items, calculation start,
    // window-menu caption of the map).
    virtual void tripOpenedMenus() {}
    // Window-menu entries and menu state after the trip was closed.
    virtual void tripClosedMenus() {}
    // Map insert mode on the popup item and toolbar button.
    virtual void setMapInsertModeUi(bool on) {}
    virtual void setPropertiesEnabled(bool on) {}
    virtual void setPrintEnabled(bool on) {}
    // The Edit menu's "Wegpunkte einfügen" and "Einfügen aus Datei", the
    // File menu's "Trip schließen".
    virtual void setInsertWaypointsEnabled(bool on) {}
    virtual void setInsertFromFileEnabled(bool on) {}
    virtual void setCloseEnabled(bool on) {}

    // ---- trip managers ----
    virtual bool isTripManagerLoaded() const { return false; }
    virtual bool isInsertTripManagerLoaded() const { return false; }
    virtual bool isInsertTripManagerActive() const
    {
        return isInsertTripManagerLoaded() && activeWindow() == ActiveWindow::InsertTripManager;
    }
    virtual ActiveWindow activeWindow() const { return ActiveWindow::Map; }
    virtual bool isTimetableWindowActive() const { return activeWindow() == ActiveWindow::Timetable; }
    virtual bool isTimetableWindowLoaded() const { return false; }
    // The trip manager shows the newly loaded trip under this caption and
    // comes to the front.
    virtual void showTripManagerCaption(const QString& caption) {}
    virtual void setInsertTripManagerCaption(const QString& caption) {}
    virtual void unloadTripManager(bool insertTrip) {}
    // Closes the insert-from trip manager as its close box does: it may ask
    // to save a changed insert-from trip, and the user may keep it open.
    virtual void closeInsertTripManager() {}
    // Shows the insert-from trip in its trip manager (the main trip manager
    // opened first), with its window-menu item.
    virtual void showInsertTripManager() {}

    // ---- other windows ----
    virtual bool printerAvailable() { return true; }
    // Prepares the File menu (the frame calls prepareFileMenu and applies it).
    virtual void prepareFileMenu() {}
};

// The installed frame (a do-nothing one until the main window installs its own).
TripFrame& tripFrame();
// Installs a frame; nullptr puts the do-nothing frame back. The caller keeps
// ownership and removes it before destroying it.
void setTripFrame(TripFrame* frame);

}  // namespace crv
