// The water of the flat map's coast data near a point: whether the point
// lies on water (the sea, a lake, a pond on an island in a lake), and how
// far a point on land lies from it. Which of its lakes the sea reaches is
// sea_reach.h's. A port source gives many ports at their
// town's centre (Los Angeles downtown, 35 km inland), where the last leg of
// a voyage would end on land.
#pragma once

#include "segment_grid.h"
#include "shorelines.h"

#include <optional>
#include <vector>

namespace mkdata {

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

    // The shores, numbered as the coast data's polygons the flat map's
    // outlines hold: each one's level (1 land, 2 lake, 3 island in a lake,
    // 4 pond) and ring.
    size_t shoreCount() const { return polygons_.size(); }
    int shoreLevel(size_t shore) const { return polygons_[shore]->level; }
    const std::vector<LonLat>& shoreRing(size_t shore) const { return polygons_[shore]->ring; }
    // Every shore edge within `reachKm` (Hit::line the shore's number).
    void shoresWithin(LonLat p, double reachKm, std::vector<SegmentGrid::Hit>& out) const
    {
        shores_.within(p, reachKm, out);
    }

    struct NearestShore {
        double km = 0;
        bool onWater = false;  // the point's side of it
        size_t shore = 0;
    };
    // The nearest shore within the reach; false when there is none.
    bool nearestShore(LonLat p, double reachKm, NearestShore& out) const;
    // ... within the reach, else as far as one lies.
    bool nearestShoreAnywhere(LonLat p, double reachKm, NearestShore& out) const;

private:
    std::vector<const ShorePolygon*> polygons_;  // by the grid's line number
    std::vector<bool> counterClockwise_;
    SegmentGrid shores_;
};

}  // namespace mkdata
