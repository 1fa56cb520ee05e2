/*
 * Holds the fixed place list in memory with places from index 1, while the file stores them
 * without the empty slot 0, which loading adds and saving leaves out.
 */
#include "placedb/place_list_state.h"

#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/program_wide.h"
#include "core/record_codec.h"

namespace crv {

int16_t listPlaceCount = 0;
std::vector<PlaceListRecord> listPlaces(1);

namespace {

// The program-wide reset empties the list.
const ProgramResetStep placeListReset(resetPlaceList);

}  // namespace

void loadPlaceList(const QString& path)
{
    // Reading goes into local vectors, and the shared list is replaced only once the whole file
    // has been parsed.
    RecordReader r(readWholeFile(path), path);
    std::vector<PlaceListRecord> places = readPlaceList(r);
    std::vector<PlaceListRecord> filled;
    filled.reserve(places.size() + 1);
    filled.emplace_back();
    for (PlaceListRecord& p : places)
        filled.push_back(std::move(p));
    listPlaces = std::move(filled);
    // Moving the records out left `places` at its full size, so it still gives the count.
    listPlaceCount = int16_t(places.size());
}

void savePlaceList()
{
    std::vector<PlaceListRecord> places;
    for (int i = 1; i <= listPlaceCount && size_t(i) < listPlaces.size(); ++i)
        places.push_back(listPlaces[size_t(i)]);
    RecordWriter w;
    writePlaceList(w, places);
    writeFileSafely(programFile(QStringLiteral("\\files\\sln")), w.data());
}

void resetPlaceList()
{
    listPlaces.assign(1, PlaceListRecord{});
    listPlaceCount = 0;
}

}  // namespace crv
