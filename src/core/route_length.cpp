// The length of a stretch of the trip.
#include "core/route_length.h"

#include "core/geo/great_circle.h"
#include "core/settings_state.h"
#include "core/vb_numbers.h"

namespace crv {

QString getRouteLength(std::vector<TripWaypoint>& wps, int fromIdx, int toIdx, bool withUnit, const QString& fmt,
                       int n, std::span<const int16_t> idxList, GeoPoint point)
{
    for (int j = 1; j <= n && j < int(idxList.size()); ++j) {
        const int i = idxList[size_t(j)];
        if (i >= 0 && i < int(wps.size())) {
            wps[size_t(i)].lon = point.lon;
            wps[size_t(i)].lat = point.lat;
        }
    }
    const float factor = unitSettings.distUnit.compare(QLatin1String("km"), Qt::CaseInsensitive) == 0 ? 1.852f : 1.0f;
    // The sum always reads the trip's own waypoints.
    float sum = 0;
    for (int i = std::max(fromIdx, 0); i < toIdx && i + 1 < int(tripWaypoints.size()); ++i) {
        const TripWaypoint& a = tripWaypoints[size_t(i)];
        const TripWaypoint& b = tripWaypoints[size_t(i) + 1];
        sum += getDistance(a.lon, a.lat, b.lon, b.lat) * factor;
    }
    QString text = formatNumber(double(sum), fmt);
    if (withUnit)
        text += QLatin1Char(' ') + unitSettings.distUnit + QLatin1Char(' ');
    return text;
}

}  // namespace crv
