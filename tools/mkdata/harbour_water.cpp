// The water a harbour lies at.
#include "harbour_water.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

// How far the text looks for the nearest river or canal line.
constexpr double riverTextReachKm = 5;
// ... and for the coast's water.
constexpr double coastTextReachKm = 100;
// How far out onto the water a harbour on a shore is taken, so that its
// circle stands on the water and not on the shore's line.
constexpr double offTheShoreKm = 0.03;
constexpr double harbourKmPerDegree = 111.2;

}  // namespace

bool HarbourWater::atTheWater(LonLat p, double reachKm) const
{
    return coast_.kmToWater(p, reachKm) <= reachKm || rivers_.kmToLine(p, riverReachKm) <= riverReachKm;
}

bool HarbourWater::onTheWater(LonLat p) const
{
    return coast_.kmToWater(p, quayReachKm) == 0 || rivers_.kmToLine(p, riverReachKm) <= riverReachKm;
}

QString HarbourWater::distanceText(LonLat p) const
{
    const double coast = coast_.kmToWater(p, coastTextReachKm);
    if (coast == 0)
        return QStringLiteral("on the coast's water");
    const QString coastText = std::isinf(coast)
                                  ? QStringLiteral("more than %1 km from the coast's water").arg(coastTextReachKm)
                                  : QStringLiteral("%1 km from the coast's water").arg(coast, 0, 'f', 1);
    const double river = rivers_.kmToLine(p, riverTextReachKm);
    const QString riverText = std::isinf(river)
                                  ? QStringLiteral("no river or canal line within %1 km").arg(riverTextReachKm)
                                  : QStringLiteral("%1 km from a river or canal line").arg(river, 0, 'f', 1);
    return coastText + QStringLiteral(", ") + riverText;
}

bool HarbourWater::byDrawnWater(LonLat p) const
{
    return kmToDrawnWater(p, drawnWaterReachKm) <= drawnWaterReachKm;
}

double HarbourWater::kmToDrawnWater(LonLat p, double reachKm) const
{
    return std::min(coast_.kmToWater(p, reachKm), rivers_.kmToLine(p, reachKm));
}

std::optional<LonLat> HarbourWater::openWaterWithin(LonLat p, double halfLon, double halfLat) const
{
    const double kmLon = halfLon * harbourKmPerDegree * std::cos(p.lat * M_PI / 180.0);
    const double reachKm = std::hypot(kmLon, halfLat * harbourKmPerDegree);
    const auto inBox = [&](LonLat q) {
        return std::fabs(std::remainder(q.lon - p.lon, 360.0)) <= halfLon * (1 + 1e-9) &&
               std::fabs(q.lat - p.lat) <= halfLat * (1 + 1e-9);
    };
    std::optional<LonLat> best;
    double bestKm = reachKm;
    std::vector<SegmentGrid::Hit> hits;
    coast_.shoresWithin(p, reachKm, hits);
    for (const SegmentGrid::Hit& h : hits) {
        if (h.km > bestKm || h.km <= 0)
            continue;
        const auto& ring = coast_.shoreRing(h.line);
        const LonLat a = ring[h.index], b = ring[(h.index + 1) % ring.size()];
        const LonLat at{std::remainder(a.lon + std::remainder(b.lon - a.lon, 360.0) * h.t, 360.0),
                        a.lat + (b.lat - a.lat) * h.t};
        // On along the way from the point over the shore, a few metres out
        // onto the water.
        const double k = offTheShoreKm / h.km;
        const LonLat out{std::remainder(at.lon + std::remainder(at.lon - p.lon, 360.0) * k, 360.0),
                         at.lat + (at.lat - p.lat) * k};
        if (inBox(out) && reach_.onOpenWater(out))
            best = out;
        else if (inBox(at) && reach_.byOpenWater(at, 0.01))
            best = at;  // on the shore of open water, where the water beyond is narrower than that
        else
            continue;
        bestKm = h.km;
    }
    if (const std::optional<LonLat> line = rivers_.nearestPoint(p, bestKm);
        line && inBox(*line) && reach_.reachedFromTheSea(*line, 0))
        best = line;
    return best;
}

}  // namespace mkdata
