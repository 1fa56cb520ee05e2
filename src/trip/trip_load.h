// Loading a trip file into the current trip: read through the trip file
// buffer with its calculation values, ship and map view, a fresh undo
// history, the trip's units as display units, the ship-type check, the
// document lock and the captions.
#pragma once

#include <QString>

namespace crv {

// Replaces the current trip by the trip in `path`. On success the old
// trip's lock is given up, the new file is locked and true is returned. On
// failure (reported by the reader) the current trip — path, lock, waypoints
// and undo history — stays exactly as it was.
bool loadTrip(const QString& path);
// The same for the path in tripHeader.filePath.
bool loadTrip();

// What the first status panel shows of an opened trip: its title and, in
// parentheses, its description.
QString tripStatusText();

// The trip's ship is checked against the ship type file when the check is
// switched on (numbered text setting 2 is 1); true when the ship type dialog
// is to be shown. An unreadable ship file counts as "not found"; a setting
// that is no number counts as "switched off".
bool shipCheckNeeded();

}  // namespace crv
