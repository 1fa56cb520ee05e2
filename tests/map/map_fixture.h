// A small map data folder written by the tests: a square island, an island
// across the map's outer meridian, a lake with an island, a river, a border,
// the date line and, on request, relief records.
#pragma once

#include "map/map_records.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace crvtest {

constexpr int squareSide = 45;
constexpr int squarePoints = 4 * squareSide + 1;

// Runs of a polygon: each run (first, last, cut flag).
struct Run {
    int32_t first, last;
    int16_t cut;
};
crv::CoastIndexPart makePart(const std::vector<Run>& runs);
crv::CoastIndexRecord makeRecord(int lon1, int lat1, int lon2, int lat2, std::vector<crv::CoastIndexPart> parts);

struct MapFixture {
    std::vector<crv::GeoPoint> coastPoints;
    std::vector<crv::CoastIndexRecord> coast;
    std::vector<crv::GeoPoint> lakePoints;
    std::vector<crv::CoastIndexRecord> lakes;
    crv::LineFeatureSet rivers;
    crv::LineFeatureSet borders;
    std::vector<crv::ReliefRecord> relief;  // 288 records

    // The standard world: island A lon -10..-20 (10 to 20 degrees east),
    // lat 0..10; island B across the outer meridian, lon 175..-175 (relative
    // to cm 0), lat -10..0; a lake at lon -40..-50, lat 40..50, with a small
    // island; one river and one border.
    static MapFixture standard();

    // Writes the files into dir (wr4ex, wbex, wclR, wlR, wcl5ex, wl5ex,
    // wrc5ex, idl).
    void write(const QString& dir) const;
};

// Prepares a map window's test: writes the standard world into dir, takes the
// default settings, ends the start-up and puts the view at central meridian
// 0 with no offsets at the given scale.
void prepareMapWindowWorld(const QString& dir, int scale);

}  // namespace crvtest
