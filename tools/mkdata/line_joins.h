// The ends of the drawn river, canal and channel lines drawn on to the
// water they lead into. The data tool counts a line that ends within
// riverReachKm of another line, or of the coast's water, as one water with
// it (river_lines.h, sea_reach.h); the source's lines often end a few
// hundred metres short (the St. Clair River's 450 m from Lake Huron's
// water), which the map drew as a gap on the way from a harbour to the
// sea at a harbour's scale. Each such end takes the nearest point of what
// it joins as a last point, so that the map draws the two meeting.
#pragma once

#include "coast_water.h"
#include "gshhg_bins.h"

namespace mkdata {

// Ends this near what they join already meet it on the map.
constexpr double lineJoinedKm = 0.001;

struct LineJoinStats {
    int toLines = 0;  // ends drawn on to another line
    int toShores = 0;  // ends drawn on to the coast's water
};

// Draws every end of a drawn line of `rivers` (line_files.h's riverClass)
// that lies on land within riverReachKm of another drawn line or of the
// coast's water, and farther than lineJoinedKm from it, on to the nearer
// of the two. The ends are looked at on the lines as given, so a join
// never depends on another.
LineJoinStats joinLineEnds(BinnedFile& rivers, const CoastWater& coast);

}  // namespace mkdata
