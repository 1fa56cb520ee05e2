// The water of the flat map's coast data near a point: whether the point
// lies on water (the sea, a lake, a pond on an island in a lake), and how
// far a point on land lies from it. A port source gives many ports at their
// town's centre (Los Angeles downtown, 35 km inland), where the last leg of
// a voyage would end on land.
#pragma once

#include "segment_grid.h"
#include "shorelines.h"

#include <vector>

namespace mkdata {

// The smallest lake whose water counts as open water that ships sail.
constexpr double openLakeKm2 = 5000;

class CoastWater {
public:
    // Of `polygons`, takes those the flat map's outlines hold (onFlatMap);
    // they must outlive this object.
    explicit CoastWater(const std::vector<ShorePolygon>& polygons);

    // Kilometres from the point (east positive) to the nearest water: 0 on
    // the water (the sea, a lake, a pond on an island in a lake) or within a
    // metre of the shore; infinite on land with no shore within `reachKm`.
    // The nearest shore tells the side, however far it lies: an offshore
    // terminal hundreds of kilometres out at sea lies on the water.
    double kmToWater(LonLat p, double reachKm) const;

    // Whether the nearest shore within `reachKm` is one of the sea, of a
    // lake of at least openLakeKm2 (the Great Lakes, Vänern) or of a lake
    // that comes within `reachKm` of open water, itself or through other
    // lakes (an estuary the coast data holds as lakes of the river, the
    // Loire's below Cordemais), so that the point lies on open water or
    // within the reach of it; false for the shores of other lakes and of
    // islands in lakes, and on land with no shore within the reach.
    bool byOpenWater(LonLat p, double reachKm) const;

    // Whether the point lies on the water, and how far the nearest shore
    // lies (sought as far as one lies): every point nearer than that lies
    // on the same side. False when no shore lies anywhere.
    bool sideOfShore(LonLat p, bool& onWater, double& shoreKm) const;

private:
    struct Nearest {
        double km = 0;
        bool onWater = false;
        size_t polygon = 0;  // by the grid's line number
    };
    // The nearest shore within the reach; false when there is none.
    bool nearestShore(LonLat p, double reachKm, Nearest& out) const;
    // ... within the reach, else as far as one lies.
    bool nearestShoreAnywhere(LonLat p, double reachKm, Nearest& out) const;

    std::vector<const ShorePolygon*> polygons_;  // by the grid's line number
    std::vector<bool> counterClockwise_;
    std::vector<bool> openWaterShore_;  // the shore of the sea or of a large lake
    // Lakes by the sea's shore, found the first time a search reaches them:
    // -1 not looked at yet, else 0 or 1.
    mutable std::vector<signed char> lakeBySea_;
    // Whether the lake comes within the reach of open water, itself or
    // through a chain of lakes.
    bool lakeBySea(size_t lake, double reachKm, int depth) const;
    SegmentGrid shores_;
};

}  // namespace mkdata
