// What the trip file commands ask of the subsystems beside them: the trip
// managers (column widths, the printed waypoint list), editing (undo, route
// files), the ship types, the place database, the properties dialog and the
// timetable. Each subsystem installs its handlers when it is loaded; a
// handler not installed answers as written beside it. The main window's own
// part is trip_frame.h; what changed is announced by core/change_notifier.h.
#pragma once

#include "core/module1.h"

#include <QString>
#include <functional>

namespace crv {

struct TripPeerHandlers {
    // Ends an open cell edit of the trip managers as Tab ends it (its text
    // written); false when one stays open, its text refused.
    std::function<bool()> takeOpenEdits;
    std::function<void()> hideFuelMarkers;
    // Stores the grid's column widths into the trip's header.
    std::function<void(bool insertTrip, DocumentHeader& header)> storeColumnWidths;
    std::function<void(bool insertTrip)> printWaypointList;
    // Saves the whole trip as a route file of the given folder setting (24
    // port approaches, 25 passages); true when the route file was written.
    std::function<bool(int folderSetting)> saveWholeTripAsRoute;
    std::function<void()> resetTripUndo;
    // The ship type dialog in its "after loading a trip" mode.
    std::function<void()> showShipTypeCheck;
    std::function<void()> refreshDatabaseLists;
    // The properties dialog on the header; false when cancelled.
    std::function<bool(DocumentHeader& header)> editProperties;
    // The timetable's own save in its backup mode (no dialog, no lock).
    std::function<bool(const QString& path)> saveTimetableBackup;
    // Opens a timetable backup copy without a dialog; true when opened.
    std::function<bool(const QString& path)> openTimetableForRecovery;
    // A recovered timetable takes the path it is proposed under (its window
    // named after it), then Save As runs.
    std::function<void(const QString& proposedPath)> saveRecoveredTimetable;
    // The timetable's save command; true when the timetable was written.
    std::function<bool()> saveTimetable;
    // The timetable's properties change: an undo step before, a refresh after.
    std::function<void()> pushTimetableSnapshot;
    std::function<void()> timetablePropertiesChanged;
};

class TripPeers {
public:
    TripPeerHandlers handlers;

    // Not installed: no edit is open (true).
    bool takeOpenEdits() const { return !handlers.takeOpenEdits || handlers.takeOpenEdits(); }
    void hideFuelMarkers() const { run(handlers.hideFuelMarkers); }
    void storeColumnWidths(bool insertTrip, DocumentHeader& header) const
    {
        if (handlers.storeColumnWidths)
            handlers.storeColumnWidths(insertTrip, header);
    }
    void printWaypointList(bool insertTrip) const
    {
        if (handlers.printWaypointList)
            handlers.printWaypointList(insertTrip);
    }
    // Not installed: nothing is written (false).
    bool saveWholeTripAsRoute(int folderSetting) const
    {
        return handlers.saveWholeTripAsRoute && handlers.saveWholeTripAsRoute(folderSetting);
    }
    void resetTripUndo() const { run(handlers.resetTripUndo); }
    void showShipTypeCheck() const { run(handlers.showShipTypeCheck); }
    void refreshDatabaseLists() const { run(handlers.refreshDatabaseLists); }
    // Not installed: as cancelled (false).
    bool editProperties(DocumentHeader& header) const
    {
        return handlers.editProperties && handlers.editProperties(header);
    }
    bool saveTimetableBackup(const QString& path) const
    {
        return handlers.saveTimetableBackup && handlers.saveTimetableBackup(path);
    }
    bool openTimetableForRecovery(const QString& path) const
    {
        return handlers.openTimetableForRecovery && handlers.openTimetableForRecovery(path);
    }
    void saveRecoveredTimetable(const QString& proposedPath) const
    {
        if (handlers.saveRecoveredTimetable)
            handlers.saveRecoveredTimetable(proposedPath);
    }
    bool saveTimetable() const { return handlers.saveTimetable && handlers.saveTimetable(); }
    void pushTimetableSnapshot() const { run(handlers.pushTimetableSnapshot); }
    void timetablePropertiesChanged() const { run(handlers.timetablePropertiesChanged); }

private:
    static void run(const std::function<void()>& f)
    {
        if (f)
            f();
    }
};

// The program's one set of peers.
TripPeers& tripPeers();

}  // namespace crv
