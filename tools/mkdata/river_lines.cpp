// The drawn river and canal lines and the distance to them.
#include "river_lines.h"

#include "line_files.h"

#include <limits>
#include <utility>

namespace mkdata {

std::vector<std::vector<LonLat>> drawnRiverLines(const BinnedFile& rivers)
{
    std::vector<std::vector<LonLat>> out;
    for (const BinSegment& seg : rivers.segments)
        if (riverClass(seg.level) > 0 && seg.points.size() >= 2)
            out.push_back(seg.points);  // within one bin: the longitudes are continuous
    return out;
}

RiverLines::RiverLines(std::vector<std::vector<LonLat>> lines)
    : lines_(std::move(lines))
{
    for (const auto& line : lines_)
        grid_.addLine(line, false);
    grid_.finish();
}

double RiverLines::kmToLine(LonLat p, double reachKm) const
{
    SegmentGrid::Hit hit;
    return grid_.nearest(p, reachKm, hit) ? hit.km : std::numeric_limits<double>::infinity();
}

}  // namespace mkdata
