// Loading the generated data folder for the tests, and geometry on it.
#pragma once

#include "map/map_records.h"
#include "placedb/place_records.h"

#include <QString>
#include <vector>

namespace crvtest {

QString dataFile(const QString& name);
QByteArray readDataFile(const QString& name);

// Whether a delivered port's description names the UN/LOCODE: "UN/LOCODE
// DEHAM", "UN/LOCODE DEHAM, World Port Index 30780", "UN/LOCODE CNDAL,
// UN/LOCODE CNDLC, World Port Index 60250".
bool describesLocode(const crv::PlaceRecord& port, const QString& locode);
// The World Port Index number a delivered port's description names
// ("30780", "49454.5"), empty when none.
QString indexNumberOf(const crv::PlaceRecord& port);

// The delivered port database, read once.
const crv::PlaceDatabase& deliveredPortDatabase();

// One polygon of an outline index: its points in run order and whether the
// lake index marks it as an island.
struct OutlinePart {
    std::vector<crv::GeoPoint> points;
    bool island = false;
    int record = 0;
};

std::vector<OutlinePart> loadOutlines(const QString& indexName, const QString& pointName, bool lakes);

// Even-odd test; lon west positive.
bool inside(const std::vector<crv::GeoPoint>& poly, double lon, double lat);

}  // namespace crvtest
