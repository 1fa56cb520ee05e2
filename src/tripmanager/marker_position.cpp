// The current-waypoint marker's place on the flat map and the globe.
#include "tripmanager/marker_position.h"

#include <cmath>

namespace crv {

QPointF flatMarkerPoint(const MapView& view, float lon, float lat)
{
    // West-positive degrees from the centre: longitude 170 with the meridian at -170 gives 340,
    // which becomes -20, so the marker takes the short way round.
    double d = double(lon) - view.centralMeridian;
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    // The scale is the pixels for 180 degrees. With scale 360 and no offsets, d = 90 and latitude
    // 45 give x = 360 - 180 = 180 and y = 180 - 90 = 90.
    const double s = view.scale;
    return {(s + view.offsetX) - s / 180 * d, (s / 2 + view.offsetY) - double(lat) * s / 180};
}

std::optional<QPointF> globeMarkerPoint(const MapView& view, float lon, float lat)
{
    const double k = 3.1415926535 / 180;
    const double l = (double(lon) + 180) * k;
    const double b = double(lat) * k;
    const double r = view.globeRadius;
    const double v[3] = {r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
    const auto& m = view.globeMatrix;
    auto row = [&](int i) { return m[size_t(3 * i)] * v[0] + m[size_t(3 * i + 1)] * v[1] + m[size_t(3 * i + 2)] * v[2]; };
    // The third row is the depth towards the viewer; its sign decides visibility.
    if (row(2) < 0)
        return std::nullopt;
    return QPointF(row(0) + view.globeCenterX, row(1) + view.globeCenterY);
}

std::optional<QPointF> markerPoint(const MapView& view, bool flat, float lon, float lat, const QSizeF& size)
{
    const std::optional<QPointF> p = flat ? flatMarkerPoint(view, lon, lat) : globeMarkerPoint(view, lon, lat);
    // Written as a negated test so that a NaN coordinate is refused too.
    if (!p || !(p->x() > 0 && p->x() < size.width() && p->y() > 0 && p->y() < size.height()))
        return std::nullopt;
    return p;
}

}  // namespace crv
