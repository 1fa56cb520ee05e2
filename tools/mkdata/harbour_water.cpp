// The water a harbour lies at.
#include "harbour_water.h"

#include <cmath>

namespace mkdata {

namespace {

// How far the text looks for the nearest river or canal line.
constexpr double riverTextReachKm = 5;
// ... and for the coast's water.
constexpr double coastTextReachKm = 100;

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

}  // namespace mkdata
