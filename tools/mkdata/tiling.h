// Cutting closed polygons into the 15-degree cells of the map indexes. Each
// piece is a ring of points whose edges along the cell's borders are cut
// runs (they shape the fill and are never outlined); the other edges are
// shore runs. Pieces that would exceed what the renderer holds for one part
// (38000 points, 32800 on the far side of the map edge, 21 shore runs, 16800
// points in a shore run) are cut again into quarters of their cell.
#pragma once

#include "gshhg_bins.h"

#include <vector>

namespace mkdata {

constexpr int CellSize = 15;
constexpr int CellCols = 360 / CellSize;  // 24, from 180 W eastwards
constexpr int CellRows = 180 / CellSize;  // 12, from the north pole southwards

struct Run {
    int first = 0;  // index into TiledPart::points
    int last = 0;
    bool cut = false;
};

struct TiledPart {
    int cell = 0;  // row * CellCols + col
    std::vector<LonLat> points;  // east positive, inside the cell; the ring closes on its first point again
    std::vector<Run> runs;
};

// West edge (east positive) and north edge of a cell.
inline double cellWest(int cell) { return -180.0 + (cell % CellCols) * CellSize; }
inline double cellNorth(int cell) { return 90.0 - (cell / CellCols) * CellSize; }

// The ring's longitudes must be continuous (no jumps of 360); a ring may span
// more than one turn of the globe only when closed over a pole beforehand.
std::vector<TiledPart> tilePolygon(const std::vector<LonLat>& ring);

// Makes a ring's longitudes continuous. Returns the net longitude travelled
// around the ring (0 for an ordinary polygon, +-360 for one circling a pole).
double unwrapRing(std::vector<LonLat>& ring);

// Even-odd test of a point (east positive) against a ring.
bool insideRing(const std::vector<LonLat>& ring, double lon, double lat);

// Signed area in square degrees (positive counter-clockwise).
double ringArea(const std::vector<LonLat>& ring);

// Inserts points so that no edge is longer than maxStep degrees.
std::vector<LonLat> densify(const std::vector<LonLat>& ring, double maxStep, bool closed);

}  // namespace mkdata
