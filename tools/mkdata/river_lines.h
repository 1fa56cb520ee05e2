// The rivers and canals the flat map draws (the river file's lines), for
// the places the coast data holds no water: a harbour up a river, a leg
// through a canal. The map draws them as lines, so a point counts as on
// such water when it lies by the line.
#pragma once

#include "gshhg_bins.h"
#include "segment_grid.h"

#include <functional>
#include <optional>

#include <vector>

namespace mkdata {

// How near a river or canal line a point must lie to count as on it: the
// lines follow the middle of the water, and a broad river or a canal with
// its basins reaches this far to either side.
constexpr double riverReachKm = 0.5;

// The lines of the levels the map draws (line_files.h), east positive.
std::vector<std::vector<LonLat>> drawnRiverLines(const BinnedFile& rivers);

class RiverLines {
public:
    explicit RiverLines(std::vector<std::vector<LonLat>> lines);
    RiverLines(const RiverLines&) = delete;
    RiverLines& operator=(const RiverLines&) = delete;

    // Kilometres from the point (east positive) to the nearest line;
    // infinite when none lies within `reachKm`.
    double kmToLine(LonLat p, double reachKm) const;
    // The point of the nearest line, when one lies within `reachKm`.
    std::optional<LonLat> nearestPoint(LonLat p, double reachKm) const;

    size_t lineCount() const { return lines_.size(); }
    const std::vector<LonLat>& line(size_t i) const { return lines_[i]; }
    // The numbers of the lines with an edge within `reachKm` of the point,
    // each once, in ascending order.
    void linesWithin(LonLat p, double reachKm, std::vector<uint32_t>& out) const;

    // Where the lines within riverReachKm of `from` lead to open water
    // (the sea or a lake the sea reaches, sea_reach.h): the first point,
    // counted along the lines, for which `atOpenWater` tells that it lies
    // within riverReachKm of it. A line that ends within riverReachKm of
    // another is one water with it, as a leg between them crosses no more
    // land than a leg beside one line. Only lines within `searchKm` of
    // `from` are followed; none when they reach no water there.
    struct WaterReached {
        LonLat at;
        double alongKm = 0;
    };
    std::optional<WaterReached> waterAlongLines(LonLat from, const std::function<bool(LonLat)>& atOpenWater,
                                                double searchKm) const;

private:
    std::vector<std::vector<LonLat>> lines_;
    SegmentGrid grid_;
    // The lines' points numbered one after the other, and the joins of a
    // line's ends to the other lines within the reach (point, km).
    void joinLines();
    LonLat pointOnEdge(const SegmentGrid::Hit& h) const;
    std::vector<uint32_t> firstPoint_;
    std::vector<uint32_t> lineOf_;  // by point
    std::vector<std::vector<std::pair<uint32_t, float>>> joins_;
};

}  // namespace mkdata
