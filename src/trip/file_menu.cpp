/*
 * Works out which File menu items are enabled and carries out closing, starting and printing a
 * trip. The commands share the global trip headers, whose count tells the state: -1 is no
 * document, 0 an open trip without waypoints, above 0 the number of waypoints. Closing asks about
 * unsaved changes first and only then empties the records, tells the listeners and gives up the
 * file lock. Starting a trip runs through the same closing and checks the count afterwards to
 * learn whether it happened.
 */
#include "trip/file_menu.h"

#include "core/change_notifier.h"
#include "core/error_report.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "trip/document_lock.h"
#include "trip/file_command_helpers.h"
#include "trip/recent_files.h"
#include "trip/save_prompt.h"
#include "trip/trip_backup.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"
#include "trip/trip_properties.h"

namespace crv {

FileMenuState prepareFileMenu()
{
    refreshRecentMenus(recentTrips);
    TripFrame& frame = tripFrame();
    FileMenuState m;
    m.openFromTimetable = !timetableHeader.linkedPath.trimmed().isEmpty() && timetableHeader.count > 0;
    // Of the document items, the timetable window gets only close and properties, and an active
    // insert-from manager counts as a document whatever the main trip holds. Otherwise the trip
    // needs at least one waypoint, so counts of -1 and 0 both leave save and print off.
    bool docs = true;
    if (frame.isTimetableWindowActive()) {
        m.close = m.properties = true;
        docs = false;
    } else if (frame.isInsertTripManagerActive()) {
        docs = true;
    } else if (tripHeader.count <= 0) {
        docs = false;
    }
    if (docs)
        m.close = m.save = m.saveAs = m.print = m.properties = true;
    // Nothing replaces the trip under a route calculation, running or
    // waiting: its legs are the trip's rows.
    if (frame.isCalculationRunning())
        m.open = m.recent = m.newTrip = m.openFromTimetable = false;
    return m;
}

namespace {

void closeInsertTrip()
{
    TripFrame& frame = tripFrame();
    // Asked before anything is unloaded, so that a cancel or a save that did not happen leaves the
    // insert-from trip open.
    if (insertTripHeader.modified) {
        askSaveChanges(PromptInsertTrip, true);
        if (savePromptStops())
            return;
    }
    frame.unloadTripManager(true);
    insertTripHeader.count = -1;
    // Record 0 is a spare and waypoints count from 1, so one blank record is an empty trip.
    insertTripWaypoints.assign(1, TripWaypoint{});
    // Inserting from a file is possible again while the trip's manager is
    // there; without it nothing is left to close.
    if (frame.isTripManagerLoaded())
        frame.setInsertFromFileEnabled(true);
    else
        frame.setCloseEnabled(false);
    emit changeNotifier().tripReset();
    releaseDocumentLock(insertTripHeader.lockFileNo);
    insertTripHeader.modified = false;
    frame.refreshCommandState();
}

}  // namespace

void closeCurrentTrip()
{
    endMapInsertMode();
    TripFrame& frame = tripFrame();
    if (tripHeader.modified) {
        askSaveChanges(PromptTrip, true);
        if (savePromptStops())
            return;
    }
    // The question is behind us here and nothing below can be cancelled, which is why undo,
    // markers and records go only now.
    tripPeers().resetTripUndo();
    // The pulsing fuel markers of its run go with the trip.
    tripPeers().hideFuelMarkers();
    if (frame.isTripManagerLoaded())
        frame.unloadTripManager(false);
    tripHeader.count = -1;
    tripWaypoints.assign(1, TripWaypoint{});
    frame.tripClosedMenus();
    frame.setMapCaption(resText(1352));
    selectionCount = 0;
    frame.hideWaypointMarker();
    // Sent after the count and records are reset, so that listeners reading them find no trip.
    emit changeNotifier().tripReset();
    frame.hideCalcOutput();
    releaseDocumentLock(tripHeader.lockFileNo);
    tripHeader.modified = false;
    tripHeader.proposedPath.clear();
    dropTripBackup();
    frame.refreshCommandState();
}

void closeTrip()
{
    runFileCommand(3623, QString(), [&] {
        endMapInsertMode();
        TripFrame& frame = tripFrame();
        if (frame.isInsertTripManagerActive()) {
            closeInsertTrip();
            return;
        }
        // An open trip without waypoints has count 0 and must be closable too, hence >= 0 and not
        // > 0.
        if (frame.activeWindow() == ActiveWindow::TripManager || tripHeader.count >= 0) {
            closeCurrentTrip();
            return;
        }
        frame.refreshCommandState();
    });
}

void newTrip()
{
    runFileCommand(0, QString(), [&] {
        endMapInsertMode();
        TripFrame& frame = tripFrame();
        if (tripHeader.count > 0) {
            frame.bringMapToFront();
            frame.prepareFileMenu();
            closeCurrentTrip();
            // A completed close leaves -1, so a count still above 0, say 5, means the save
            // question stopped it and the old trip stays.
            if (tripHeader.count > 0) {
                frame.refreshCommandState();
                return;
            }
        }
        tripPeers().resetTripUndo();
        startMapInsertMode();
        frame.setMapCaption(resText(1375));
        selectionCount = 0;
        selection[1] = 1;
        frame.refreshCommandState();
        // An open trip without waypoints gives up its file and lock here.
        releaseDocumentLock(tripHeader.lockFileNo);
        tripHeader.linkedPath.clear();
        tripHeader.filePath.clear();
        tripHeader.proposedPath.clear();
        tripHeader.fuelUnit = unitSettings.fuelUnit;
        tripHeader.speedUnit = unitSettings.speedUnit;
        tripHeader.distUnit = unitSettings.distUnit;
        tripHeader.density = unitSettings.density;
        tripHeader.count = 0;
        // A close leaves only the spare record 0; the new trip gets record 1 as well, which
        // selection[1] already names.
        if (tripWaypoints.size() < 2)
            tripWaypoints.assign(2, TripWaypoint{});
        // With the trip in place the map's window-menu item reads
        // "Karte: Unbekannt" (a closed trip would still show "[leer]").
        frame.tripOpenedMenus();
        frame.setPropertiesEnabled(true);
        editNewTripProps();
        frame.refreshCommandState();
        frame.bringMapToFront();
        frame.ensureTripLinesShown();
    });
}

void printWaypointList()
{
    runFileCommand(0, QString(), [&] {
        TripFrame& frame = tripFrame();
        if (!frame.printerAvailable())
            return;
        if (frame.isInsertTripManagerActive()) {
            tripPeers().printWaypointList(true);
            return;
        }
        if (tripHeader.count <= 0) {
            frame.setPrintEnabled(false);
            return;
        }
        tripPeers().printWaypointList(false);
    });
}

}  // namespace crv
