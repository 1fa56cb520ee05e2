// Lines and rings of points bucketed by 0.1-degree cells, so that the edge
// nearest to a point is found among the few cells around it: the shores of
// the coast data (coast_water.h) and the rivers and canals the map draws
// (river_lines.h).
#pragma once

#include "gshhg_bins.h"

#include <cstdint>
#include <vector>

namespace mkdata {

// Kilometres east and north of `origin` in a plane tangent there (good for
// the few kilometres the grid is asked about), across the date line too.
struct LocalXy {
    double x, y;
};
LocalXy localKm(LonLat origin, LonLat q);

class SegmentGrid {
public:
    struct Hit {
        uint32_t line = 0;  // as addLine numbered it
        uint32_t index = 0;  // the edge from point[index] to the next point
        double t = 0;  // where along the edge, 0 to 1
        double km = 0;
    };

    // Adds the edges of `points` (east positive, continuous longitudes); a
    // closed line also has the edge from the last point back to the first.
    // Each edge is filed into the cells it passes, as the map draws it: a
    // straight line in longitude and latitude. The points must outlive the
    // grid. Returns the line's number.
    uint32_t addLine(const std::vector<LonLat>& points, bool closed);
    // Sorts the cells; call once after the last addLine.
    void finish();

    // The nearest edge within `reachKm`, measured as the map draws it (an
    // edge from 179.99 E to 179.99 W runs round the globe); false when there
    // is none. Of edges equally near, the first added wins.
    bool nearest(LonLat p, double reachKm, Hit& out) const;

    // Every edge within `reachKm`, in no particular order.
    void within(LonLat p, double reachKm, std::vector<Hit>& out) const;

    size_t lineCount() const { return lines_.size(); }
    // What the grid holds: an entry per edge and cell the edge passes.
    size_t cellEntries() const { return cells_.size(); }
    const std::vector<LonLat>& points(uint32_t line) const { return *lines_[line].points; }
    bool closed(uint32_t line) const { return lines_[line].closed; }

private:
    struct Line {
        const std::vector<LonLat>* points;
        bool closed;
    };
    struct Edge {
        uint32_t line;
        uint32_t index;
    };
    // Calls `visit` with every edge in the cells within `reachKm` of the
    // point (some farther off), its nearest point and distance.
    template <typename Visit>
    void visitEdgesNear(LonLat p, double reachKm, Visit&& visit) const;
    std::vector<Line> lines_;
    // Edges by grid cell, sorted by cell: (cell, edge).
    std::vector<std::pair<int64_t, Edge>> cells_;
};

}  // namespace mkdata
