// The globe's geometry as pure functions of the view: the coast list turned
// into unit vectors with its parts (land or water) and the points that lie on
// the 15-degree tile lines of the slow globe, the rotation matrix of the
// three globe angles, the projection of the parts with their closing along
// the globe's outline where they pass behind it, the coast stretches of the
// slow globe, the disc outline and the graticule. Nothing here draws; the
// globe renderer (map/globe_renderer.h) draws what these compute.
// Longitudes are west-positive; a position is the vector
// (cos lat cos L, cos lat sin L, sin lat) with L = lon + 180 degrees.
#pragma once

#include "core/geo/geo_point.h"

#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace crv {

using GlobeMatrix = std::array<float, 9>;  // row by row; rows 1, 2 screen x, y; row 3 depth
using GlobeVector = std::array<float, 3>;

// The part markers and end markers of the coast lists.
constexpr float globeLandMarker = 999.f;
constexpr float globeWaterMarker = 997.f;

// The coast list of a globe, ready for projection.
struct GlobeCoast {
    struct Part {
        int32_t first = 0;  // index of its first point in `points`
        int32_t count = 0;  // number of points (at least 2)
        bool water = false;
        bool tileEdges = false;  // some of its points lie on tile edges
    };
    std::vector<GlobeVector> points;  // unit vectors
    // Per point: it lies on a parallel or meridian at a multiple of 15
    // degrees (to a thousandth of a degree): a tile edge, never coast.
    std::vector<uint8_t> onTileEdge;
    std::vector<Part> parts;
};

// Builds the coast list from a file's points: lon 999 closes a land part,
// 997 a water part, 1000 or 888 ends the list; points after the last marker
// form a land part; parts of fewer than two points are left out. With
// tileEdges the points on 15-degree lines are marked. A point that is not a
// position (not finite, latitude beyond 90 degrees, longitude beyond 360) is
// left out and the rest kept.
GlobeCoast buildGlobeCoast(const std::vector<GeoPoint>& list, bool tileEdges);

// Reads the coast list of the slow globe (\files\wclsph3, binary, tile
// edges marked) or of the fast globe (\files\wcl, text) from the data folder.
// Both lists hold the land, then the lakes, the islands in them and the
// ponds on those. An island is land wherever its lake is drawn: the fast
// list keeps only the polygons of 0.3 square degrees and more, so the fast
// globe takes the islands of the slow list that lie in the lakes it draws
// (with their tile edges marked) in place of its own (which stay when the
// slow list is missing or bad). Throws the Failure of a missing or bad file
// of the chosen globe.
GlobeCoast loadGlobeCoastFile(const QString& filesDir, bool slow);

// The fast globe's coast from its list and the slow globe's list (empty:
// none), as loadGlobeCoastFile builds it.
GlobeCoast buildFastGlobeCoast(const std::vector<GeoPoint>& fast, const std::vector<GeoPoint>& slow);

// Whether an angle in degrees, to a thousandth of a degree, is a multiple of 15.
bool onFifteenDegreeLine(double degrees);

// The rotation Rx(a) Ry(b) Rz(c) of the three globe angles (degrees).
GlobeMatrix globeRotation(float angleX, float angleY, float angleZ);

// The unit vector of a position.
GlobeVector globeVector(float lon, float lat);

// The fast globe keeps every k-th coast point: 2200 / R rounded, 1..10.
int globeThinning(double radius);

// One projected part: its points (offsets from the globe centre in pixels)
// are points[first .. first + count - 1], a closed ring.
struct GlobePartOutline {
    int32_t first = 0;
    int32_t count = 0;
    bool water = false;
};

// The parts as the globe shows them. For each point, coast[i] says whether
// the segment from it to the next point of its ring is coast (drawn as a
// coast line): segments along the tile edges and those reaching a pole are
// not, nor on the slow globe those along the outline.
struct GlobeOutline {
    std::vector<QPointF> points;
    std::vector<uint8_t> coast;
    std::vector<GlobePartOutline> parts;
    void clear()
    {
        points.clear();
        coast.clear();
        parts.clear();
    }
};

// Projects the coast with the matrix at radius R. A part that passes behind
// the globe is cut where it crosses the horizon and closed along the outline,
// following the way its hidden stretch turns around the centre; a part wholly
// behind the globe is left out. fast: every k-th point (globeThinning), and
// every point on a tile edge, so that no coast is drawn along a tile edge.
void projectGlobeCoast(const GlobeCoast& coast, const GlobeMatrix& m, double radius, bool fast, GlobeOutline& out);

// A coast stretch of a projected part: `segments` segments from point
// `start` (index within the part), wrapping round the ring.
struct CoastStretch {
    int32_t part = 0;
    int32_t start = 0;
    int32_t segments = 0;
};
std::vector<CoastStretch> globeCoastStretches(const GlobeOutline& outline);

// The disc outline: 181 offsets from the centre, every 2 degrees.
std::vector<QPointF> globeDisc(double radius);

// The limb points of an arc from angle a (radians, screen angle of an offset
// atan2(y, x)) turning by `turn` radians, about one per 30 pixels of outline,
// without its two ends.
void appendLimbArc(std::vector<QPointF>& out, double a, double turn, double radius);

// The graticule: lines of points scaled to R, not rotated.
struct GlobeGrid {
    float step = 30;
    std::vector<GlobeVector> points;
    std::vector<int32_t> lineCounts;
};
// The grid step for radius R and the grid factor (2.5 on the screen).
float globeGridStep(double radius, double gridFactor);
GlobeGrid buildGlobeGrid(double radius, double gridFactor);

}  // namespace crv
