// Where the map's current-waypoint marker goes for a position: the point on
// the flat map or on the globe in map pixels, or nothing when the position
// lies on the globe's far side.
#pragma once

#include "core/settings_records.h"

#include <QPointF>
#include <QSizeF>
#include <optional>

namespace crv {

// The position (degrees, longitude west-positive) on the flat map; the
// difference to the central meridian is brought into -180 .. 180 once.
QPointF flatMarkerPoint(const MapView& view, float lon, float lat);
// The position on the globe; nothing on the far side (a point on the
// horizon counts as visible).
std::optional<QPointF> globeMarkerPoint(const MapView& view, float lon, float lat);
// The marker's point on the map of the given kind, or nothing when it is
// behind the globe or not strictly inside a picture of `size`.
std::optional<QPointF> markerPoint(const MapView& view, bool flat, float lon, float lat, const QSizeF& size);

}  // namespace crv
