// The fixed place list as the program holds it after start-up: the count
// stored in \files\sln and its places. The list is sized from the file's
// count; slot 0 is not filled.
#pragma once

#include "placedb/place_records.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

// The count of the loaded list (0 before loading or after a failed load).
extern int16_t listPlaceCount;
// Places 1..listPlaceCount; element 0 is an empty record.
extern std::vector<PlaceListRecord> listPlaces;

// Reads the fixed place list from `path` into listPlaceCount and listPlaces.
// Throws a Failure (53 missing, 62/31037 bad contents, ...) and leaves the
// loaded list as it was when the file cannot be read.
void loadPlaceList(const QString& path);

// Writes places 1..listPlaceCount over \files\sln, whatever the case of its
// name on disk, through a temporary file. Throws a Failure and keeps file
// and memory as they were when that cannot be done.
void savePlaceList();

// Empties the list (the program-wide reset).
void resetPlaceList();

}  // namespace crv
