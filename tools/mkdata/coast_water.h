// The water of the flat map's coast data near a point: whether the point
// lies on water (the sea, a lake, a pond on an island in a lake), and how
// far a point on land lies from it. A port source gives many ports at their
// town's centre (Los Angeles downtown, 35 km inland), where the last leg of
// a voyage would end on land.
#pragma once

#include "segment_grid.h"
#include "shorelines.h"

#include <optional>
#include <vector>

namespace mkdata {

class RiverLines;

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

    // Whether the nearest shore within `reachKm` is one of the sea or of a
    // lake the sea reaches (reachAlong), so that the point lies on open
    // water or within the reach of it; false for the shores of other lakes
    // and of islands in lakes, and on land with no shore within the reach.
    bool byOpenWater(LonLat p, double reachKm) const;

    // Open water is the sea, and a lake only where the sea reaches it over
    // drawn water: a lake within riverReachKm of the sea's shore or of a
    // lake the sea reaches (an estuary the coast data holds as lakes of the
    // river, the Loire's below Cordemais), and a lake that a drawn line
    // the sea reaches comes within riverReachKm of or runs across. A line
    // is reached where one of its points lies so by open water, or where
    // it is joined to a reached line (an end within riverReachKm of it).
    // However large, a lake that reaches the sea only over land is no open
    // water. Until this is called the lakes reach the sea through lakes
    // alone. `lines` must outlive this object.
    void reachAlong(const RiverLines& lines);
    // On open water, within `reachKm` of its shore (whether or not another
    // shore lies nearer), or within riverReachKm of a drawn line the sea
    // reaches.
    bool reachedFromTheSea(LonLat p, double reachKm) const;

    // The nearest point of a shore within `reachKm`, and how far it lies.
    struct ShorePoint {
        LonLat at;  // east positive
        double km = 0;
    };
    std::optional<ShorePoint> nearestShorePoint(LonLat p, double reachKm) const;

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
    // The shore of the sea or of a lake the sea reaches; made by the first
    // search.
    mutable std::vector<bool> openWaterShore_;
    mutable std::vector<bool> lineReached_;  // by the lines' numbers
    const RiverLines* lines_ = nullptr;
    void floodFromTheSea() const;
    SegmentGrid shores_;
};

}  // namespace mkdata
