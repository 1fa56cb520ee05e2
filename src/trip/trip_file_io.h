// The trip file reader and writer of the main window. LoadDat reads the file
// at a path into a document (header and waypoints), SaveDat writes a document
// to a path; both report their own failures to the user and return whether
// they succeeded. The forms without a path work on the trip file buffer
// (ioTripHeader, ioTripWaypoints), which windows use to hand a trip to each
// other.
#pragma once

#include "core/module1.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

// Reads the trip file at `path` into `header` and `waypoints` (indices
// 0..count+2, waypoints in 1..count); the header fields the file does not
// carry keep their values, filePath becomes `path`. With TrpInfB the file's
// fuel stock, stock limit and specific consumption go into calcSettings, with
// withMApData its map view into mapView (and the map is redrawn), with
// withShipData its ship into currentShip. The file is parsed completely
// before anything is taken, so a bad file changes nothing: it shows the
// wrong-format message (or the error report for a read failure) and returns
// false.
bool LoadDat(const QString& path, DocumentHeader& header, std::vector<TripWaypoint>& waypoints, bool TrpInfB,
             bool withMApData, bool withShipData);

// Writes `header` and waypoints 1..header.count to `path`, with the current
// calcSettings, currentShip and mapView in its settings and info lines. The
// file is replaced safely (temporary file, then rename). With `lock` the
// written file is locked again and *lock (the document's lock on entry)
// becomes the new lock; the old one is given up only once the new file is in
// place. A backup copy (asBackup) is written without asking; a document file
// that another program changed on disk since this one read or wrote it is
// replaced only when the user agrees. On failure (reported here) or refusal
// the file and *lock are kept.
bool SaveDat(const QString& path, const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints,
             uint8_t* lock, bool asBackup);

// The buffer forms: LoadDat reads ioTripHeader.filePath into the buffer;
// SaveDat writes the buffer to ioTripHeader.filePath (Save As when it has
// none), keeping the new lock in ioTripHeader.lockFileNo unless SaveAsBackup
// is set, and empties the buffer's waypoints on success.
bool LoadDat(bool TrpInfB, bool withMApData, bool withShipData);
bool SaveDat(bool SaveAsBackup);

// The waypoint line of waypoint ctF of the insert-from trip (IniiF true) or
// of the current trip; "" for an index outside the waypoints.
QString setSavedDatP(bool IniiF, int ctF);

// True when the file at `path` is no longer the one this program last read
// or wrote there (its size, modification time or identity differ). A file
// the program has not seen, or that is gone, counts as unchanged.
bool tripFileChangedOnDisk(const QString& path);

}  // namespace crv
