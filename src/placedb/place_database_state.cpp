#include "placedb/place_database_state.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/settings_state.h"

namespace crv {

std::vector<PlaceRecord> dbPlaces(2);
int32_t dbPlaceCount = 0;

namespace {

PlaceDatabase readDatabaseFile(const QString& name)
{
    const QString path = programFile(QStringLiteral("\\files\\") + name);
    RecordReader r(readWholeFile(path), path);
    return readPlaceDatabase(r);
}

}  // namespace

QString placeDatabaseFileName() { return portDatabaseMode != 0 ? QStringLiteral("pln") : QStringLiteral("apln"); }

void loadPlaceDatabase()
{
    const QString name = placeDatabaseFileName();
    PlaceDatabase db;
    try {
        db = readDatabaseFile(name);
    } catch (const Failure&) {
        // The delivered file of the same kind.
        db = readDatabaseFile(name.chopped(1));
    }
    // Room for the places and one spare element; a stored array with more
    // elements is cut to that size.
    db.elements.resize(size_t(db.count) + 2);
    dbPlaces = std::move(db.elements);
    dbPlaceCount = db.count;
}

void resetPlaceDatabase()
{
    dbPlaces.assign(2, PlaceRecord{});
    dbPlaceCount = 0;
}

bool movePlace(int32_t index, float lon, float lat)
{
    if (index < 1 || index > dbPlaceCount || size_t(index) >= dbPlaces.size())
        return false;
    dbPlaces[size_t(index)].lon = lon;
    dbPlaces[size_t(index)].lat = lat;
    return true;
}

}  // namespace crv
