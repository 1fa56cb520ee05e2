// The visible window of the flat map and the box test against it.
#include "map/visible_box.h"

#include "map/map_projection.h"

#include <algorithm>

namespace crv {

VisibleBox computeVisibleBox(const MapView& v, int w, int h, float topOffset)
{
    // Relative to the central meridian the picture runs from +180 at its left
    // edge to -180 at its right edge; a normalised view keeps the window inside
    // one copy of the picture, so the window never wraps in these terms.
    double s = v.scale > 0 ? v.scale : 1;
    double left = 180.0 + double(v.offsetX) * 180.0 / s;
    double right = 2 * s < w ? -180.0 : 180.0 - (double(w) - v.offsetX) * 180.0 / s;
    double top = 90.0 - (double(topOffset) - v.offsetY) * 180.0 / s;
    double bottom = s < h ? -90.0 : 90.0 - (double(h) - v.offsetY) * 180.0 / s;
    VisibleBox b;
    b.leftLon = float(std::clamp(left, -180.0, 180.0));
    b.rightLon = float(std::clamp(right, -180.0, 180.0));
    b.topLat = float(std::clamp(top, -90.0, 90.0));
    b.bottomLat = float(std::clamp(bottom, -90.0, 90.0));
    if (b.rightLon > b.leftLon)
        std::swap(b.rightLon, b.leftLon);
    if (b.bottomLat > b.topLat)
        std::swap(b.bottomLat, b.topLat);
    return b;
}

bool boxVisible(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2, int cm, const VisibleBox& win)
{
    int32_t north = std::max(lat1, lat2);
    int32_t south = std::min(lat1, lat2);
    if (north < win.bottomLat || south > win.topLat)
        return false;
    // The box's longitudes as an interval [east, east + width] relative to
    // the central meridian; a box whose west edge lies east of its east edge
    // runs across the date meridian.
    double width = double(lon1) - double(lon2);
    if (width < 0)
        width += 360.0;
    if (width >= 360.0)
        return true;
    double east = relativeLon(float(lon2), cm);
    for (double shift : {0.0, -360.0, 360.0}) {
        double e = east + shift;
        double w = e + width;
        if (w >= win.rightLon && e <= win.leftLon)
            return true;
    }
    return false;
}

}  // namespace crv
