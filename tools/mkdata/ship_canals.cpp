// The river file's lines of the ship canals, raised to the largest rivers.
#include "ship_canals.h"

#include "line_files.h"
#include "port_index.h"
#include "river_lines.h"
#include "segment_grid.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

namespace mkdata {

namespace {

// The river file's level of the permanent major rivers (line_files.h: class 1).
constexpr int canalRaisedLevel = 1;
// Where along a course its stretches are looked at.
constexpr double canalSampleKm = 0.05;

// The levels of lines a ship may take: permanent rivers and canals, not the
// double-lined rivers' outlines nor intermittent rivers.
bool shipMayTake(int level) { return (level >= 1 && level <= 4) || (level >= 8 && level <= 10); }

struct CanalCourses {
    std::vector<std::vector<LonLat>> lines;
    SegmentGrid grid;
    explicit CanalCourses(const std::vector<Channel>& canals)
    {
        for (const Channel& c : canals) {
            std::vector<LonLat> line;
            for (const ChannelPoint& p : c.points)
                line.push_back(p.at);
            lines.push_back(std::move(line));
        }
        for (const auto& line : lines)
            grid.addLine(line, false);
        grid.finish();
    }
};

double canalKmApart(LonLat a, LonLat b) { return kmBetweenPorts(a.lon, a.lat, b.lon, b.lat); }

}  // namespace

std::vector<double> raiseShipCanals(const std::vector<Channel>& canals, BinnedFile& rivers)
{
    const CanalCourses courses(canals);
    std::vector<double> km(canals.size(), 0.0);
    std::vector<BinSegment> out;
    out.reserve(rivers.segments.size());
    for (BinSegment& seg : rivers.segments) {
        if (!shipMayTake(seg.level) || seg.level == canalRaisedLevel || seg.points.size() < 2) {
            out.push_back(std::move(seg));
            continue;
        }
        // The canal whose course each point lies by, or none.
        const size_t n = seg.points.size();
        std::vector<int> canalOf(n, -1);
        bool any = false;
        for (size_t i = 0; i < n; ++i) {
            SegmentGrid::Hit h;
            if (courses.grid.nearest(seg.points[i], canalCourseKm, h)) {
                canalOf[i] = int(h.line);
                any = true;
            }
        }
        if (!any) {
            out.push_back(std::move(seg));
            continue;
        }
        // Runs of two points or more by one canal are raised; the pieces
        // between keep the level and share their end points with them.
        size_t from = 0;
        auto piece = [&](size_t a, size_t b, int level) {
            if (b <= a)
                return;
            BinSegment part = seg;
            part.level = level;
            part.points.assign(seg.points.begin() + long(a), seg.points.begin() + long(b) + 1);
            out.push_back(std::move(part));
        };
        for (size_t i = 0; i + 1 < n;) {
            if (canalOf[i] < 0 || canalOf[i + 1] != canalOf[i]) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j + 1 < n && canalOf[j + 1] == canalOf[i])
                ++j;
            piece(from, i, seg.level);
            piece(i, j, canalRaisedLevel);
            for (size_t k = i; k < j; ++k)
                km[size_t(canalOf[i])] += canalKmApart(seg.points[k], seg.points[k + 1]);
            from = j;
            i = j;
        }
        piece(from, n - 1, seg.level);
    }
    rivers.segments = std::move(out);
    return km;
}

namespace {

// The river file's lines the map draws at every scale (with the channels
// and the raised canals).
RiverLines largestRiverLines(const BinnedFile& rivers)
{
    std::vector<std::vector<LonLat>> largest;
    for (const BinSegment& seg : rivers.segments)
        if (riverClass(seg.level) == 1 && seg.points.size() >= 2)
            largest.push_back(seg.points);
    return RiverLines(std::move(largest));
}

}  // namespace

QStringList shipCanalEndsOffTheWater(const std::vector<Channel>& canals, const BinnedFile& rivers,
                                     const CoastWater& coast)
{
    // The lines of the largest rivers but the canals' own: a line that runs
    // along one canal's course from end to end leads nowhere but along it.
    const CanalCourses courses(canals);
    std::vector<std::vector<LonLat>> others;
    for (const BinSegment& seg : rivers.segments) {
        if (riverClass(seg.level) != 1 || seg.points.size() < 2)
            continue;
        int canal = -2;  // none yet
        for (const LonLat& p : seg.points) {
            SegmentGrid::Hit h;
            const int of = courses.grid.nearest(p, canalCourseKm, h) ? int(h.line) : -1;
            if (of < 0 || (canal != -2 && of != canal)) {
                canal = -1;
                break;
            }
            canal = of;
        }
        if (canal < 0)
            others.push_back(seg.points);
    }
    const RiverLines leading(std::move(others));
    auto atWater = [&](LonLat p) { return coast.kmToWater(p, riverReachKm) <= riverReachKm; };
    // How far the messages look for the water.
    constexpr double lookKm = 100;
    QStringList off;
    for (const Channel& canal : canals)
        for (const ChannelPoint* end : {&canal.points.front(), &canal.points.back()}) {
            if (atWater(end->at) || leading.waterAlongLines(end->at, atWater, canalEndSearchKm))
                continue;
            const double km = coast.kmToWater(end->at, lookKm);
            off << QStringLiteral("line %1: \"%2\" ends at \"%3\" %4 from the coast's water, and no line of the "
                                  "largest rivers leads from it to the water within %5 km")
                       .arg(end->line)
                       .arg(canal.name, end->name,
                            std::isfinite(km) ? QStringLiteral("%1 km").arg(km, 0, 'f', 1)
                                              : QStringLiteral("more than %1 km").arg(lookKm))
                       .arg(canalEndSearchKm);
        }
    return off;
}

QStringList shipCanalGaps(const std::vector<Channel>& canals, const BinnedFile& rivers, const CoastWater& coast)
{
    const RiverLines drawn = largestRiverLines(rivers);
    QStringList gaps;
    for (const Channel& c : canals)
        for (size_t e = 0; e + 1 < c.points.size(); ++e) {
            const LonLat a = c.points[e].at, b = c.points[e + 1].at;
            const double length = canalKmApart(a, b);
            const int steps = std::max(1, int(std::ceil(length / canalSampleKm)));
            double open = 0;
            for (int s = 0; s <= steps; ++s) {
                const double t = double(s) / steps;
                const LonLat p{a.lon + (b.lon - a.lon) * t, a.lat + (b.lat - a.lat) * t};
                if (drawn.kmToLine(p, canalCourseKm) <= canalCourseKm || coast.kmToWater(p, canalCourseKm) == 0)
                    continue;
                open += length / steps;
            }
            if (open > 0)
                gaps << QStringLiteral("line %1: \"%2\" between \"%3\" and \"%4\" runs %5 km where the map draws "
                                       "neither the coast's water nor a line of the largest rivers")
                            .arg(c.points[e + 1].line)
                            .arg(c.name, c.points[e].name, c.points[e + 1].name)
                            .arg(open, 0, 'f', 2);
        }
    return gaps;
}

}  // namespace mkdata
