// How the map writes a position for the user: the amount of degrees and the
// side of the earth ("36.9° E", "18.9° S"), never a sign. Longitudes are kept
// west-positive, so a minus sign would read as west to anyone used to charts.
#pragma once

#include "core/geo/geo_point.h"

#include <QString>

namespace crv {

// The degrees of a longitude with "° W" (0 and above) or "° E"; `pattern` is
// a digit pattern of formatSingle, empty for the general form. A longitude
// beyond 180 degrees either way is taken round the earth first (220° W
// reads 140° E).
QString longitudeText(float lon, const QString& pattern);
// The same for a latitude with "° N" (0 and above) or "° S".
QString latitudeText(float lat, const QString& pattern);

// The name of a bare position, "L: 7.1° E B: 54.3° N" (texts 3213 and 3214,
// three decimals at most).
QString positionName(GeoPoint p);

}  // namespace crv
