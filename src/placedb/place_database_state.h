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

// Reads the chosen database from \files. When that file cannot be read it
// tries the delivered file of the same kind ("pl", "apl") once; a failure
// of that attempt is thrown and leaves the places in memory as they were.
void loadPlaceDatabase();

// Moves place `index` to (lon, lat). An index that names no place of the
// database as it is now (0, negative, beyond dbPlaceCount or the array)
// moves nothing and gives false.
bool movePlace(int32_t index, float lon, float lat);

// Empties the database in memory (tests).
void resetPlaceDatabase();

}  // namespace crv
