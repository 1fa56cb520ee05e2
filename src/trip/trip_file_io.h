// The trip file reader and writer of the main window, working on the trip
// file buffer (ioTripHeader, ioTripWaypoints): LoadDat reads the file that
// ioTripHeader.filePath names, SaveDat writes the buffer to it. Both report
// their own failures to the user and return whether they succeeded.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace crv {

// Reads ioTripHeader.filePath into the buffer. The header fields the file
// does not carry keep their values. With TrpInfB the file's fuel stock, stock
// limit and specific consumption go into calcSettings, with withMApData its
// map view into mapView (and the map is redrawn), with withShipData its ship
// into currentShip. The file is parsed completely before anything is taken,
// so a bad file changes nothing: it shows the wrong-format message (or the
// error report for a read failure) and returns false.
bool LoadDat(bool TrpInfB, bool withMApData, bool withShipData);

// Writes the buffer to ioTripHeader.filePath, with the current calcSettings,
// currentShip and mapView in its settings and info lines. The file is
// replaced safely (temporary file, then rename). Unless SaveAsBackup is set,
// the written file is locked again and the new lock number left in
// ioTripHeader.lockFileNo (the old lock is given up only once the new file is
// in place); a backup write leaves the lock alone. On success the buffer is
// emptied; on failure (reported here) the buffer, the old file and the old
// lock are all kept.
bool SaveDat(bool SaveAsBackup);

// The periodic backup's write: like SaveDat(true), but the backup copy is
// kept locked under `backupLock` (the previous backup lock is given up once
// the new copy is in place), so that another running instance of the program
// never takes it for the remains of a crash.
bool saveTripBufferAsBackup(uint8_t& backupLock);

// The waypoint line of waypoint ctF of the insert-from trip (IniiF true) or
// of the current trip; "" for an index outside the waypoints.
QString setSavedDatP(bool IniiF, int ctF);

// Reads a whole file (at most maxBytes), throwing Failure on errors.
QByteArray readFileCapped(const QString& path, qint64 maxBytes);

}  // namespace crv
