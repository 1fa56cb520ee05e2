// The length of a stretch of the trip: the great-circle distances between
// consecutive waypoints summed and formatted in the distance unit. While
// waypoints are dragged on the map they are first placed at the pointer.
#pragma once

#include "core/module1.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace crv {

// Places the waypoints of `wps` whose indices stand in idxList[1..n] at
// `point`, then sums the distances between tripWaypoints i and i + 1 for i
// from fromIdx to toIdx - 1 (in km when the distance unit is "km", else in
// sea miles) and formats the sum with `fmt`, followed by " <unit> " when
// withUnit is set. Indices outside the arrays skip that waypoint or leg.
QString getRouteLength(std::vector<TripWaypoint>& wps, int fromIdx, int toIdx, bool withUnit, const QString& fmt,
                       int n, std::span<const int16_t> idxList, GeoPoint point);

// The trip's length while waypoints follow the map pointer, the trip itself
// left as it is: the waypoints of idxList[1..n] count as standing at the
// pointer. The legs between waypoints that stay put are summed once and
// kept while the trip's count and the moving waypoints stay the same; the
// legs of the moving ones are summed at every call. Text as getRouteLength
// gives it for tripWaypoints 1..count.
class DraggedRouteLength {
public:
    QString text(int count, int n, std::span<const int16_t> idxList, GeoPoint point, bool withUnit,
                 const QString& fmt);
    void reset();

private:
    int count_ = -1;
    std::vector<bool> moving_;   // by waypoint index
    std::vector<int> movingList_;
    float fixedSm_ = 0;
};

}  // namespace crv
