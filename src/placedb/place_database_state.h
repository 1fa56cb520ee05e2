// The place database as the program holds it: the ports and cities (pln)
// or the airports (apln) of \files, as portDatabaseMode chooses. Places are
// elements 1..dbPlaceCount; one spare element follows them for a new entry.
#pragma once

#include "placedb/place_records.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

extern std::vector<PlaceRecord> dbPlaces;  // elements 0..dbPlaceCount + 1
extern int32_t dbPlaceCount;

// The file name of the chosen database: "pln" for ports and cities
// (portDatabaseMode not 0), "apln" for airports.
QString placeDatabaseFileName();

// Reads the chosen database from \files, saving the hidden-place flags
// before and reading them back after (placeDatabaseHooks). When the working
// file exists but cannot be read, it is kept under a backup name
// (damagedFileBackupName) and the user is told which file it was; then the
// delivered file of the same kind ("pl", "apl") is read. A failure of that
// attempt is thrown and leaves the places in memory as they were.
void loadPlaceDatabase();

// Writes dbPlaces (every element of the array, then the count) over the
// working file of the chosen kind, whatever the case of its name on disk,
// through a temporary file. Throws a Failure and keeps file and memory as
// they were when that cannot be done. The delivered files are never written.
void savePlaceDatabase();

// The name under which a damaged file `path` is kept: path + ".damaged",
// numbered from 2 on when that exists.
QString damagedFileBackupName(const QString& path);
// Puts a damaged file aside under that name (moved, else copied), so that
// the next save cannot write over what the user had. The name it is kept
// under, or empty when it could not be kept.
QString keepDamagedFileAside(const QString& path);

// Moves place `index` to (lon, lat). An index that names no place of the
// database as it is now (0, negative, beyond dbPlaceCount or the array)
// moves nothing and gives false.
bool movePlace(int32_t index, float lon, float lat);

// Empties the database in memory (the program-wide reset).
void resetPlaceDatabase();

}  // namespace crv
