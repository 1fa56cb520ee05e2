// The cell grid of line edges and the nearest-edge search.
#include "segment_grid.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

constexpr double gridCellDegrees = 0.1;
constexpr int64_t gridCellCols = 3600;  // 360 / gridCellDegrees
constexpr int64_t gridCellRows = 1800;
constexpr double gridKmPerDegree = 111.2;

int64_t gridRowOf(double lat)
{
    return std::clamp<int64_t>(int64_t(std::floor((lat + 90.0) / gridCellDegrees)), 0, gridCellRows - 1);
}
// Unwrapped: gridCellKey folds it into 0..gridCellCols - 1.
int64_t gridColOf(double lon) { return int64_t(std::floor((lon + 180.0) / gridCellDegrees)); }
int64_t gridCellKey(int64_t row, int64_t col)
{
    return row * gridCellCols + ((col % gridCellCols) + gridCellCols) % gridCellCols;
}

// Calls `cell(row, col)` with every cell the edge from a to b passes (and
// those it touches at a side or corner), as the map draws the edge: a
// straight line in longitude and latitude, longitudes unwrapped. Per column
// it crosses, the rows between its latitudes at the column's sides.
template <typename Cell>
void gridCellsOfEdge(LonLat a, LonLat b, Cell&& cell)
{
    constexpr double touch = 1e-9;  // of a cell: a side the edge runs along counts on either side
    const double x0 = (a.lon + 180.0) / gridCellDegrees, x1 = (b.lon + 180.0) / gridCellDegrees;
    const double y0 = (a.lat + 90.0) / gridCellDegrees, y1 = (b.lat + 90.0) / gridCellDegrees;
    const double xLow = std::min(x0, x1), xHigh = std::max(x0, x1);
    const int64_t col0 = int64_t(std::floor(xLow - touch));
    const int64_t col1 = std::min(int64_t(std::floor(xHigh + touch)), col0 + gridCellCols - 1);
    auto latAt = [&](double x) { return x1 == x0 ? y0 : y0 + (y1 - y0) * ((x - x0) / (x1 - x0)); };
    for (int64_t col = col0; col <= col1; ++col) {
        const double xa = std::clamp(double(col), xLow, xHigh), xb = std::clamp(double(col + 1), xLow, xHigh);
        const double ya = x1 == x0 ? y0 : latAt(xa), yb = x1 == x0 ? y1 : latAt(xb);
        const int64_t row0 = std::clamp<int64_t>(int64_t(std::floor(std::min(ya, yb) - touch)), 0, gridCellRows - 1);
        const int64_t row1 = std::clamp<int64_t>(int64_t(std::floor(std::max(ya, yb) + touch)), 0, gridCellRows - 1);
        for (int64_t row = row0; row <= row1; ++row)
            cell(row, col);
    }
}

}  // namespace

LocalXy localKm(LonLat origin, LonLat q)
{
    const double k = std::max(0.01, std::cos(origin.lat * M_PI / 180.0));
    return {std::remainder(q.lon - origin.lon, 360.0) * k * gridKmPerDegree, (q.lat - origin.lat) * gridKmPerDegree};
}

uint32_t SegmentGrid::addLine(const std::vector<LonLat>& r, bool closed)
{
    const uint32_t li = uint32_t(lines_.size());
    lines_.push_back({&r, closed});
    const size_t edges = closed ? r.size() : (r.empty() ? 0 : r.size() - 1);
    for (size_t i = 0; i < edges; ++i) {
        const LonLat& a = r[i];
        const LonLat& b = r[(i + 1) % r.size()];
        if (!std::isfinite(a.lon) || !std::isfinite(a.lat) || !std::isfinite(b.lon) || !std::isfinite(b.lat))
            continue;
        gridCellsOfEdge(a, b, [&](int64_t row, int64_t col) {
            cells_.push_back({gridCellKey(row, col), Edge{li, uint32_t(i)}});
        });
    }
    return li;
}

void SegmentGrid::finish()
{
    std::sort(cells_.begin(), cells_.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return std::pair(a.second.line, a.second.index) < std::pair(b.second.line, b.second.index);
    });
}

template <typename Visit>
void SegmentGrid::visitEdgesNear(LonLat p, double reachKm, Visit&& visit) const
{
    if (!std::isfinite(p.lon) || !std::isfinite(p.lat) || !(reachKm >= 0))
        return;
    const double k = std::max(0.01, std::cos(p.lat * M_PI / 180.0));
    const double dLat = reachKm / gridKmPerDegree, dLon = std::min(180.0, reachKm / (gridKmPerDegree * k));
    const int64_t col0 = gridColOf(p.lon - dLon), col1 = std::min(gridColOf(p.lon + dLon), col0 + gridCellCols - 1);
    for (int64_t row = gridRowOf(p.lat - dLat); row <= gridRowOf(p.lat + dLat); ++row)
        for (int64_t col = col0; col <= col1; ++col) {
            const int64_t key = gridCellKey(row, col);
            auto it = std::lower_bound(cells_.begin(), cells_.end(), key,
                                       [](const auto& e, int64_t k2) { return e.first < k2; });
            for (; it != cells_.end() && it->first == key; ++it) {
                const Edge& e = it->second;
                const auto& r = *lines_[e.line].points;
                const LonLat& from = r[e.index];
                const LonLat& to = r[(e.index + 1) % r.size()];
                const LocalXy a = localKm(p, from);
                LocalXy b = localKm(p, to);
                // As the map draws the edge: by the longitudes' own
                // difference, where localKm takes each point on the side of
                // the globe nearer p (an edge of 359 degrees is no edge of 1).
                const double turns = std::round(((to.lon - from.lon) - (std::remainder(to.lon - p.lon, 360.0) -
                                                                        std::remainder(from.lon - p.lon, 360.0))) /
                                                360.0);
                if (turns != 0)
                    b.x += turns * 360.0 * k * gridKmPerDegree;
                const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
                const double t = len == 0 ? 0 : std::clamp(-(a.x * dx + a.y * dy) / len, 0.0, 1.0);
                visit(Hit{e.line, e.index, t, std::hypot(a.x + t * dx, a.y + t * dy)});
            }
        }
}

void SegmentGrid::within(LonLat p, double reachKm, std::vector<Hit>& out) const
{
    out.clear();
    visitEdgesNear(p, reachKm, [&](const Hit& h) {
        if (h.km <= reachKm)
            out.push_back(h);
    });
    // An edge spans several cells: once each.
    std::sort(out.begin(), out.end(),
              [](const Hit& x, const Hit& y) { return std::pair(x.line, x.index) < std::pair(y.line, y.index); });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Hit& x, const Hit& y) { return x.line == y.line && x.index == y.index; }),
              out.end());
}

bool SegmentGrid::nearest(LonLat p, double reachKm, Hit& out) const
{
    double best = reachKm;
    bool found = false;
    Hit hit;
    visitEdgesNear(p, reachKm, [&](const Hit& h) {
        if (h.km < best || (h.km == best && found && std::pair(h.line, h.index) < std::pair(hit.line, hit.index))) {
            best = h.km;
            found = true;
            hit = h;
        }
    });
    if (found)
        out = hit;
    return found;
}

}  // namespace mkdata
