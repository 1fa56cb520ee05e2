/*
 * Chooses arrow and direction by how steeply the pointer lies from the window's centre, measured
 * against limits from the window's proportions; a press goes by its distance from the borders
 * alone.
 */
#include "map/edge_zone.h"

#include <cmath>

namespace crv {

namespace {

// Arcsine in degrees of a ratio capped below 1.
double sectorAngle(double ratio)
{
    // The arcsine has no value above 1; steeper ratios all become about 89.74 degrees.
    if (ratio >= 1)
        ratio = 0.99999;
    return std::asin(ratio) * 57.29577951471995;
}

}  // namespace

EdgePointer edgePointerAt(float w, float h, float& x, float& y)
{
    EdgePointer e;
    e.inZone = std::fabs(h / 2 - y) >= h / 2 - edgeZoneWidth || std::fabs(w / 2 - x) >= w / 2 - edgeZoneWidth;
    if (w <= 0 || h <= 0)
        return e;
    // On 800 x 600 the limits are 48.6, 22.0 and 89.7; a pointer at (700, 100) gives 41.8, so
    // image 8 and code 39.
    const double a0 = sectorAngle(double(h) / w);
    const double a1 = sectorAngle(double(h) / (2.0 * w));
    const double a2 = sectorAngle(2.0 * h / w);
    // Keeps the divisor below from being zero.
    if (x == w / 2)
        x = w / 2 + 0.1f;
    if (y == h / 2)
        y = h / 2 + 0.1f;
    const double a = sectorAngle(std::fabs(h / 2 - y) / std::fabs(w / 2 - x));
    if (a1 < a && a < a2) {
        if (y > h / 2)
            e.image = x > w / 2 ? 9 : 10;
        else
            e.image = x > w / 2 ? 8 : 7;
    } else if (a >= a2) {
        e.image = y < h / 2 ? 2 : 4;
    } else {
        e.image = x < w / 2 ? 1 : 3;
    }
    if (a > a0)
        e.code = y < h / 2 ? 38 : 40;
    else
        e.code = x < w / 2 ? 37 : 39;
    return e;
}

int edgePressCode(float w, float h, float x, float y)
{
    // A corner goes to the side: (790, 5) on 800 x 600 gives 39, not 38.
    if (w - edgeZoneWidth < x && x < w && y > 0)
        return 39;
    if (0 < x && x < edgeZoneWidth && y > 0)
        return 37;
    if (0 < y && y < edgeZoneWidth)
        return 38;
    if (h - edgeZoneWidth < y && y < h)
        return 40;
    return 0;
}

}  // namespace crv
