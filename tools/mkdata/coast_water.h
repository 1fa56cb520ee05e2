// The water of the flat map's coast data near a point: whether the point
// lies on water (the sea, a lake, a pond on an island in a lake), and the
// nearest point of water to a point on land. The port source gives many
// ports at their town's centre (Los Angeles downtown, 35 km inland), where
// the last leg of a voyage would end on land.
#pragma once

#include "shorelines.h"

#include <cstdint>
#include <vector>

namespace mkdata {

class CoastWater {
public:
    // Of `polygons`, takes those the flat map's outlines hold (onFlatMap);
    // they must outlive this object.
    explicit CoastWater(const std::vector<ShorePolygon>& polygons);

    struct Place {
        bool placed = false;  // on water, or moved onto it
        bool moved = false;
        LonLat water;  // the point itself, or the point on water it was moved to
        double km = 0;  // from the point to `water`
    };
    // The point (east positive) where it lies on water (or within a metre of
    // the shore). A point on land is moved a few metres (5 to 50 m) off the
    // nearest shore onto the water when that shore lies within
    // `innerReachKm`, whatever water it borders (the sea, a lake, a river
    // the coast data holds as a lake); else off the nearest shore of the sea
    // within `seaReachKm`. The small lakes of a country's inland are no
    // place for a port of a town that lies far from them. Without such a
    // shore the point is not placed and stays as it is.
    Place nearestWater(LonLat p, double seaReachKm, double innerReachKm) const;

private:
    struct Edge {
        uint32_t polygon;
        uint32_t index;  // from ring[index] to the next point
    };
    struct Nearest {
        double km = 0;
        bool onWater = false;
        LonLat shore;
        double offX = 0, offY = 0;  // unit direction (east, north) from the shore to its other side
    };
    // The nearest shore within the reach (only the land's shores to the
    // sea when `seaShoresOnly`); false when there is none.
    bool nearestShore(LonLat p, double reachKm, bool seaShoresOnly, Nearest& out) const;

    std::vector<const ShorePolygon*> polygons_;
    std::vector<bool> counterClockwise_;
    // Edges by grid cell, sorted by cell: (cell, edge).
    std::vector<std::pair<int64_t, Edge>> cells_;
};

}  // namespace mkdata
