// The length of a stretch of the trip.
#include "core/route_length.h"

#include "core/geo/great_circle.h"
#include "core/settings_state.h"
#include "core/vb_numbers.h"

#include <algorithm>

namespace crv {

namespace {

float distanceFactor()
{
    // The distances are summed in sea miles, and one is 1.852 km. The unit is compared without
    // regard to case, so "KM" scales too; other units leave the sum as it is.
    return unitSettings.distUnit.compare(QLatin1String("km"), Qt::CaseInsensitive) == 0 ? 1.852f : 1.0f;
}

QString lengthText(float sum, bool withUnit, const QString& fmt)
{
    QString text = formatNumber(double(sum), fmt);
    if (withUnit)
        text += QLatin1Char(' ') + unitSettings.distUnit + QLatin1Char(' ');
    return text;
}

}  // namespace

QString getRouteLength(std::vector<TripWaypoint>& wps, int fromIdx, int toIdx, bool withUnit, const QString& fmt,
                       int n, std::span<const int16_t> idxList, GeoPoint point)
{
    // Done before the sum because wps may be tripWaypoints itself; only then does the new place
    // show in the length.
    for (int j = 1; j <= n && j < int(idxList.size()); ++j) {
        const int i = idxList[size_t(j)];
        if (i >= 0 && i < int(wps.size())) {
            wps[size_t(i)].lon = point.lon;
            wps[size_t(i)].lat = point.lat;
        }
    }
    const float factor = distanceFactor();
    // The sum always reads the trip's own waypoints.
    float sum = 0;
    for (int i = std::max(fromIdx, 0); i < toIdx && i + 1 < int(tripWaypoints.size()); ++i) {
        const TripWaypoint& a = tripWaypoints[size_t(i)];
        const TripWaypoint& b = tripWaypoints[size_t(i) + 1];
        sum += getDistance(a.lon, a.lat, b.lon, b.lat) * factor;
    }
    return lengthText(sum, withUnit, fmt);
}

void DraggedRouteLength::reset()
{
    // No clamped count is -1, so the next text() sums the fixed legs afresh. text() compares only
    // the count and the moving waypoints, so a reset is needed when a waypoint that stays put gets
    // other coordinates.
    count_ = -1;
    moving_.clear();
    movingList_.clear();
    fixedSm_ = 0;
}

QString DraggedRouteLength::text(int count, int n, std::span<const int16_t> idxList, GeoPoint point, bool withUnit,
                                 const QString& fmt)
{
    const int last = std::clamp<int>(count, 0, int(tripWaypoints.size()) - 1);
    std::vector<bool> moving(size_t(last) + 2, false);
    std::vector<int> movingList;
    for (int j = 1; j <= n && j < int(idxList.size()); ++j) {
        const int i = idxList[size_t(j)];
        // An index listed twice is taken once; otherwise its legs would be added twice below.
        if (i >= 1 && i <= last && !moving[size_t(i)]) {
            moving[size_t(i)] = true;
            movingList.push_back(i);
        }
    }
    if (last != count_ || moving != moving_) {
        count_ = last;
        moving_ = std::move(moving);
        movingList_ = std::move(movingList);
        fixedSm_ = 0;
        for (int i = 1; i < last; ++i)
            if (!moving_[size_t(i)] && !moving_[size_t(i) + 1]) {
                const TripWaypoint& a = tripWaypoints[size_t(i)];
                const TripWaypoint& b = tripWaypoints[size_t(i) + 1];
                fixedSm_ += getDistance(a.lon, a.lat, b.lon, b.lat);
            }
    }
    auto at = [&](int i) {
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        return moving_[size_t(i)] ? point : GeoPoint{w.lon, w.lat};
    };
    // Each leg that touches a moving waypoint once: the one before it, and
    // the one after it unless that ends at a moving waypoint too.
    float movingSm = 0;
    // With last 5 and waypoints 3 and 4 moving, the fixed sum holds 1-2. Waypoint 3 adds 2-3 and
    // 3-4, whose ends are both the pointer, and 4 adds only 4-5.
    for (const int i : movingList_) {
        if (i > 1 && !moving_[size_t(i) - 1]) {
            const GeoPoint a = at(i - 1);
            movingSm += getDistance(a.lon, a.lat, point.lon, point.lat);
        }
        if (i < last) {
            const GeoPoint b = at(i + 1);
            movingSm += getDistance(point.lon, point.lat, b.lon, b.lat);
        }
    }
    // fixedSm_ is kept in sea miles and scaled only here, so a change of the distance unit needs
    // no new sum.
    return lengthText((fixedSm_ + movingSm) * distanceFactor(), withUnit, fmt);
}

}  // namespace crv
