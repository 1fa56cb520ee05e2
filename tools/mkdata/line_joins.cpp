// Line ends drawn on to the water they lead into.
#include "line_joins.h"

#include "line_files.h"
#include "river_lines.h"
#include "segment_grid.h"

#include <cmath>
#include <optional>
#include <vector>

namespace mkdata {

LineJoinStats joinLineEnds(BinnedFile& rivers, const CoastWater& coast)
{
    std::vector<size_t> drawn;  // the segments' numbers, by the grid's line numbers
    SegmentGrid lines;
    for (size_t s = 0; s < rivers.segments.size(); ++s)
        if (riverClass(rivers.segments[s].level) > 0 && rivers.segments[s].points.size() >= 2) {
            lines.addLine(rivers.segments[s].points, false);
            drawn.push_back(s);
        }
    lines.finish();

    struct Join {
        size_t segment;
        bool atStart;
        LonLat to;
        bool toShore;
    };
    std::vector<Join> joins;
    std::vector<SegmentGrid::Hit> hits;
    for (uint32_t l = 0; l < drawn.size(); ++l) {
        const auto& pts = rivers.segments[drawn[l]].points;
        for (const bool atStart : {true, false}) {
            const LonLat end = atStart ? pts.front() : pts.back();
            const LonLat onGlobe{std::remainder(end.lon, 360.0), end.lat};
            // The nearest shore; with one that near, the side of it tells
            // whether the end lies on the water it leads into. (Farther
            // from every shore an end lies on land, or far out on a lake,
            // where a line drawn on to another is drawn over the water.)
            const std::optional<CoastWater::ShorePoint> shore = coast.nearestShorePoint(onGlobe, riverReachKm);
            if (shore && coast.kmToWater(onGlobe, riverReachKm) == 0)
                continue;
            // The nearest other line.
            std::optional<SegmentGrid::Hit> line;
            lines.within(end, riverReachKm, hits);
            for (const SegmentGrid::Hit& h : hits)
                if (h.line != l && (!line || h.km < line->km ||
                                    (h.km == line->km && std::pair(h.line, h.index) < std::pair(line->line, line->index))))
                    line = h;
            if (!line && !shore)
                continue;
            if (shore && (!line || shore->km < line->km)) {
                if (shore->km > lineJoinedKm)
                    joins.push_back({drawn[l], atStart, {end.lon + std::remainder(shore->at.lon - end.lon, 360.0), shore->at.lat}, true});
                continue;
            }
            if (line->km <= lineJoinedKm)
                continue;
            const auto& other = lines.points(line->line);
            const LonLat a = other[line->index], b = other[line->index + 1];
            const LonLat at{a.lon + (b.lon - a.lon) * line->t, a.lat + (b.lat - a.lat) * line->t};
            joins.push_back({drawn[l], atStart, {end.lon + std::remainder(at.lon - end.lon, 360.0), at.lat}, false});
        }
    }
    LineJoinStats stats;
    for (const Join& j : joins) {
        auto& pts = rivers.segments[j.segment].points;
        if (j.atStart)
            pts.insert(pts.begin(), j.to);
        else
            pts.push_back(j.to);
        ++(j.toShore ? stats.toShores : stats.toLines);
    }
    return stats;
}

}  // namespace mkdata
