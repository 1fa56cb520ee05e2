// Where the sea reaches over the water the flat map draws: the coast data's
// sea and lakes (coast_water.h) and the river, canal and channel lines of
// its river file (river_lines.h). A lake, however large, is open water only
// where the sea reaches it over drawn water; a line only where it is joined
// to the sea so. The flood over both kinds of water is worked out once,
// when this is made.
#pragma once

#include "coast_water.h"
#include "river_lines.h"

#include <optional>
#include <vector>

namespace mkdata {

class SeaReach {
public:
    // Open water is the sea, and a lake only where the sea reaches it over
    // drawn water: a lake within riverReachKm of the sea's shore or of a
    // lake the sea reaches (an estuary the coast data holds as lakes of the
    // river, the Loire's below Cordemais), and a lake that a drawn line
    // the sea reaches comes within riverReachKm of or runs across. A line
    // is reached where one of its points lies so by open water, or where
    // it is joined to a reached line (an end within riverReachKm of it).
    // However large, a lake that reaches the sea only over land is no open
    // water; with no lines the lakes reach the sea through lakes alone.
    // Both must outlive this object.
    SeaReach(const CoastWater& coast, const RiverLines& lines);

    // Whether the nearest shore within `reachKm` is one of the sea or of a
    // lake the sea reaches, so that the point lies on open water or within
    // the reach of it; false for the shores of other lakes and of islands
    // in lakes, and on land with no shore within the reach.
    bool byOpenWater(LonLat p, double reachKm) const;
    // On open water, within `reachKm` of its shore (whether or not another
    // shore lies nearer), or within riverReachKm of a drawn line the sea
    // reaches.
    bool reachedFromTheSea(LonLat p, double reachKm) const;
    // Whether the point lies on open water itself: the sea, a lake the sea
    // reaches, or such a lake's water round an island in it (Montréal's
    // harbour on the shore of its island in the St. Lawrence).
    bool onOpenWater(LonLat p) const;

    // Where the lines within riverReachKm of `from` lead to open water
    // (byOpenWater): RiverLines::waterAlongLines.
    std::optional<RiverLines::WaterReached> waterAlongLines(LonLat from, double searchKm) const;

private:
    const CoastWater& coast_;
    const RiverLines& lines_;
    std::vector<bool> openWaterShore_;  // by the coast's shore numbers
    std::vector<bool> lineReached_;  // by the lines' numbers
};

}  // namespace mkdata
