// Following the delivered routes' legs over the map's water.
#include "route_water.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mkdata {

namespace {

constexpr double routeEarthKm = 6371.0;

// The x axis leaves the globe at 0 N 0 E, the y axis at 0 N 90 E and the z axis at the north pole,
// so the longitude must be east positive.
std::array<double, 3> routeUnit(const RouteWaypoint& w)
{
    const double r = M_PI / 180.0;
    return {std::cos(w.lat * r) * std::cos(w.lon * r), std::cos(w.lat * r) * std::sin(w.lon * r),
            std::sin(w.lat * r)};
}

// The point a fraction `t` along the great circle from a to b (unit
// vectors `angle` radians apart).
LonLat alongLeg(const std::array<double, 3>& a, const std::array<double, 3>& b, double angle, double t)
{
    double s0 = 1 - t, s1 = t;
    // For two equal points sin(angle) is zero and the division would give NaN; the plain weights 1
    // - t and t serve there.
    if (angle > 1e-12) {
        s0 = std::sin((1 - t) * angle) / std::sin(angle);
        s1 = std::sin(t * angle) / std::sin(angle);
    }
    const double x = s0 * a[0] + s1 * b[0], y = s0 * a[1] + s1 * b[1], z = s0 * a[2] + s1 * b[2];
    return {std::atan2(y, x) * 180 / M_PI, std::atan2(z, std::hypot(x, y)) * 180 / M_PI};
}

QString routePlace(LonLat p)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(std::fabs(p.lat), 0, 'f', 4)
        .arg(QChar(p.lat < 0 ? u'S' : u'N'))
        .arg(std::fabs(p.lon), 0, 'f', 4)
        .arg(QChar(p.lon < 0 ? u'W' : u'E'));
}

// Whether the point lies on the water; `freeKm` how far around it every
// point does too (0 where only a river line holds it, or off the water).
bool routePointOnWater(const HarbourWater& water, LonLat p, double& freeKm)
{
    // Cleared first, as the caller passes the same variable again and works out its next step from
    // it.
    freeKm = 0;
    if (water.rivers().kmToLine(p, riverReachKm) <= riverReachKm)
        return true;
    bool onWater = false;
    double shoreKm = 0;
    if (!water.coast().sideOfShore(p, onWater, shoreKm))
        return false;
    if (onWater)
        freeKm = shoreKm;
    // A point on land less than a metre from the shore still counts as on the water, with freeKm
    // left at 0.
    return onWater || shoreKm < 0.001;
}

}  // namespace

QStringList routesOffTheWater(const std::vector<RouteEntry>& routes, const HarbourWater& water)
{
    QStringList out;
    for (const RouteEntry& r : routes) {
        double freeKm = 0;
        for (const RouteWaypoint& w : r.waypoints)
            if (!routePointOnWater(water, {w.lon, w.lat}, freeKm))
                out << QStringLiteral("%1: waypoint %2 (%3) lies off the water: %4")
                           .arg(r.title, w.name, routePlace({w.lon, w.lat}), water.distanceText({w.lon, w.lat}));
        for (size_t i = 0; i + 1 < r.waypoints.size(); ++i) {
            const RouteWaypoint& a = r.waypoints[i];
            const RouteWaypoint& b = r.waypoints[i + 1];
            const auto ua = routeUnit(a), ub = routeUnit(b);
            // Rounding can bring the product of equal vectors just above 1, where acos gives NaN;
            // the loop below would then not run and the leg would go unchecked.
            const double angle =
                std::acos(std::clamp(ua[0] * ub[0] + ua[1] * ub[1] + ua[2] * ub[2], -1.0, 1.0));
            const double legKm = angle * routeEarthKm;
            double firstOff = -1, lastOff = -1;
            LonLat firstPoint{};
            for (double km = 0; km <= legKm;) {
                const LonLat p = alongLeg(ua, ub, angle, legKm > 0 ? km / legKm : 0);
                const bool on = routePointOnWater(water, p, freeKm);
                if (!on) {
                    if (firstOff < 0) {
                        firstOff = km;
                        firstPoint = p;
                    }
                    lastOff = km;
                }
                // std::min below hands back legKm itself, so this exact comparison holds at the
                // leg's end. A leg of no length is looked at once.
                if (km == legKm)
                    break;
                // At 10 km from the shore the next step is 9 km, at 50 km it is 20 km, and on a
                // river line, where freeKm is 0, it is 0.25 km.
                km = std::min(legKm, km + std::max(routeSampleKm, std::min(freeKm * 0.9, 20.0)));
            }
            // One line for the leg, from its first point off the water to its last: off at 3 km
            // and at 5 km with water between them gives 2 km.
            if (firstOff >= 0)
                out << QStringLiteral("%1: leg %2 -> %3 leaves the water %4 km after %2 (%5: %6), off it for %7 km")
                           .arg(r.title, a.name, b.name)
                           .arg(firstOff, 0, 'f', 1)
                           .arg(routePlace(firstPoint), water.distanceText(firstPoint))
                           .arg(std::max(routeSampleKm, lastOff - firstOff), 0, 'f', 1);
        }
    }
    return out;
}

}  // namespace mkdata
