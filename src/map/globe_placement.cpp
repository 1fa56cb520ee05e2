// The globe placed in the window to show a trip.
#include "map/globe_placement.h"

#include "map/globe_geometry.h"
#include "map/map_projection.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The middle of the positions on the sphere: their mean direction (the
// first position where they cancel out).
GeoPoint middleOfPositions(std::span<const GeoPoint> points)
{
    double x = 0, y = 0, z = 0;
    for (const GeoPoint& p : points) {
        const GlobeVector g = globeVector(p.lon, p.lat);
        x += g[0];
        y += g[1];
        z += g[2];
    }
    const double h = std::hypot(x, y);
    if (std::hypot(h, z) < 1e-9)
        return points.front();
    constexpr double radToDeg = 180.0 / 3.14159265358979323846;
    // globeVector turns the longitude by 180 degrees; turned back here.
    double lon = std::atan2(y, x) * radToDeg - 180.0;
    if (lon < -180.0)
        lon += 360.0;
    return {float(lon), float(std::atan2(z, h) * radToDeg)};
}

}  // namespace

bool globeShowsAll(const MapView& v, std::span<const GeoPoint> points, int w, int h, double margin)
{
    for (const GeoPoint& p : points) {
        if (globeDepth(v, p.lon, p.lat) <= 0)
            return false;
        const ScreenPoint s = globeGeoToScreen(v, p.lon, p.lat, true);
        if (s.x < margin || s.y < margin || s.x > w - margin || s.y > h - margin)
            return false;
    }
    return true;
}

void placeGlobeFor(MapView& v, std::span<const GeoPoint> points, int w, int h)
{
    if (w < 1 || h < 1)
        return;
    v.globeMatrix = globeRotation(v.globeAngleX, v.globeAngleY, v.globeAngleZ);
    v.globeCenterX = roundEven(w / 2.0);
    v.globeCenterY = roundEven(h / 2.0);
    if (points.empty() || globeShowsAll(v, points, w, h))
        return;
    const GeoPoint middle = middleOfPositions(points);
    centreGlobeView(v, middle.lon, middle.lat, w, h);
    v.globeMatrix = globeRotation(v.globeAngleX, v.globeAngleY, v.globeAngleZ);
    if (globeShowsAll(v, points, w, h))
        return;
    // Still reaching past the window: the largest radius at which every
    // position stands inside it (a trip wider than the near half of the
    // globe cannot face the viewer whole and keeps the radius).
    // The room on the nearer side of the centre (the middle of an odd
    // width or height lies half a pixel off it).
    const double roomX = std::min<double>(v.globeCenterX, w - v.globeCenterX) - globeTripMargin;
    const double roomY = std::min<double>(v.globeCenterY, h - v.globeCenterY) - globeTripMargin;
    if (roomX <= 0 || roomY <= 0)
        return;
    const double r = std::max<int32_t>(1, v.globeRadius);
    double fits = r;
    for (const GeoPoint& p : points) {
        if (globeDepth(v, p.lon, p.lat) <= 0)
            return;
        const ScreenPoint s = globeGeoToScreen(v, p.lon, p.lat, false);
        const double ux = std::abs(s.x) / r, uy = std::abs(s.y) / r;
        if (ux > 0)
            fits = std::min(fits, roomX / ux);
        if (uy > 0)
            fits = std::min(fits, roomY / uy);
    }
    v.globeRadius = std::clamp<int32_t>(int32_t(std::floor(fits)), 1, int32_t(r));
}

int32_t globeWholeRadius(int w, int h)
{
    return std::max<int32_t>(1, int32_t(std::floor(std::min(w, h) / 2.0 - globeTripMargin)));
}

bool globeStandsWhole(const MapView& v, int w, int h)
{
    const double r = v.globeRadius, cx = v.globeCenterX, cy = v.globeCenterY;
    return cx - r >= -1 && cy - r >= -1 && cx + r <= w + 1 && cy + r <= h + 1;
}

void placeWholeGlobe(MapView& v, int w, int h, int32_t wanted)
{
    if (w < 1 || h < 1)
        return;
    v.globeRadius = std::clamp<int32_t>(wanted, 1, globeWholeRadius(w, h));
    v.globeCenterX = roundEven(w / 2.0);
    v.globeCenterY = roundEven(h / 2.0);
}

}  // namespace crv
