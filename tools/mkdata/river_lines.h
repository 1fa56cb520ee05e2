// The rivers and canals the flat map draws (the river file's lines), for
// the places the coast data holds no water: a harbour up a river, a leg
// through a canal. The map draws them as lines, so a point counts as on
// such water when it lies by the line.
#pragma once

#include "gshhg_bins.h"
#include "segment_grid.h"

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

private:
    std::vector<std::vector<LonLat>> lines_;
    SegmentGrid grid_;
};

}  // namespace mkdata
