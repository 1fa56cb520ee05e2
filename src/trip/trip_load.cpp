#include "trip/trip_load.h"

#include "core/file_command_state.h"
#include "core/path_identity.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "ships/ship_file.h"
#include "trip/document_lock.h"
#include "trip/file_command_helpers.h"
#include "trip/trip_backup.h"
#include "trip/trip_file_io.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"

namespace crv {

bool shipCheckNeeded()
{
    bool isNumber = false;
    const double sw = shipCheckSwitch.trimmed().toDouble(&isNumber);
    if (!isNumber || sw != 1)
        return false;
    try {
        return !isShipInDatabase(currentShip, programFile(QStringLiteral("\\files\\Ships.Fil")));
    } catch (...) {
        return true;   // the ship type file cannot be read: the ship is not known
    }
}

bool loadTrip(const QString& path)
{
    TripFrame& frame = tripFrame();
    tripPeers().hideFuelMarkers();
    tripBufferInUse = true;
    DocumentHeader header = tripHeader;
    header.proposedPath.clear();   // the trip opened has its file
    std::vector<TripWaypoint> waypoints;
    if (!LoadDat(path, header, waypoints, true, true, true)) {
        tripBufferInUse = false;
        return false;
    }

    // The file is read: the new trip replaces the old one.
    tripPeers().resetTripUndo();
    releaseDocumentLock(tripHeader.lockFileNo);
    // The trip shown so far is closed: its copy goes (unless the copy itself
    // is what is opened).
    if (!samePath(lastTripBackup, path))
        dropTripBackup();
    tripHeader = std::move(header);
    tripHeader.modified = false;
    tripHeader.lockFileNo = 0;

    unitSettings.fuelUnit = tripHeader.fuelUnit;
    unitSettings.speedUnit = tripHeader.speedUnit;
    unitSettings.distUnit = tripHeader.distUnit;
    unitSettings.density = tripHeader.density;

    if (shipCheckNeeded())
        tripPeers().showShipTypeCheck();

    tripWaypoints.assign(size_t(tripHeader.count) + 3, TripWaypoint{});
    for (int i = 1; i <= tripHeader.count; ++i)
        tripWaypoints[size_t(i)] = std::move(waypoints[size_t(i)]);

    selectionCount = 1;
    selection[1] = 1;

    try {
        tripHeader.lockFileNo = lockDocumentFile(tripHeader.filePath);
    } catch (...) {
        tripHeader.lockFileNo = 0;   // loaded without a lock
    }

    frame.hideComputedRoute();
    frame.setStatusText(tripStatusText());
    frame.setMapCaption(tripHeader.filePath);

    // An empty last waypoint (at 0/0 and not a port) is dropped.
    const int n = tripHeader.count;
    if (n > 0 && tripWaypoints[size_t(n)].lon == 0 && tripWaypoints[size_t(n)].lat == 0 &&
        tripWaypoints[size_t(n)].kind != DestinationPoint)
        tripHeader.count = int16_t(n - 1);

    frame.hideWaypointMarker();
    if (frame.isTripManagerLoaded())
        frame.showTripManagerCaption(tripManagerCaption());
    else
        frame.bringMapToFront();
    frame.ensureTripLinesShown();
    tripBufferInUse = false;
    return true;
}

bool loadTrip() { return loadTrip(tripHeader.filePath); }

QString tripStatusText()
{
    return tripHeader.title + QStringLiteral(" (") + tripHeader.description + QLatin1Char(')');
}

}  // namespace crv
