// Time shifts of the approaches' ports from the port database.
#include "port_shifts.h"

#include "output.h"
#include "port_names.h"

#include "core/geo/great_circle.h"

#include <algorithm>
#include <stdexcept>

namespace mkdata {

double approachPortShift(const QString& route, const RouteWaypoint& port, const std::vector<crv::PlaceRecord>& places)
{
    // Brought to the sign and the float precision in which the places' positions are handed to
    // getDistance.
    const float lon = float(westPositive(port.lon)), lat = float(port.lat);
    // Points into `places`, so the pointers hold only while that vector is unchanged, as it is
    // during this call.
    std::vector<std::pair<float, const crv::PlaceRecord*>> near;  // distance, place
    for (size_t i = 1; i < places.size(); ++i) {
        const float d = crv::getDistance(lon, lat, places[i].lon, places[i].lat);
        if (d <= portReachSeaMiles)
            near.emplace_back(d, &places[i]);
    }
    // Nearest first, so the first name match below is the nearest one; places at equal distance
    // keep their database order.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& n : near)
        if (namesCity(port.name, n.second->city))
            return n.second->timeShift;
    // The test for empty must come first: all_of is true for an empty range, and front() may not
    // be called on one.
    const bool oneShift = !near.empty() && std::all_of(near.begin(), near.end(), [&](const auto& n) {
        return n.second->timeShift == near.front().second->timeShift;
    });
    if (oneShift)
        return near.front().second->timeShift;
    const QString why = near.empty() ? QStringLiteral("no port of the port database lies within %1 sea miles")
                                             .arg(portReachSeaMiles)
                                     : QStringLiteral("the ports of the port database within %1 sea miles have "
                                                      "different time shifts and none is named like it")
                                           .arg(portReachSeaMiles);
    // The three texts are filled in by one call, so a percent sign with a digit inside a route or
    // port name is not taken for a placeholder.
    throw std::runtime_error(
        QStringLiteral("approach \"%1\": no time shift for its port \"%2\": %3").arg(route, port.name, why).toStdString());
}

}  // namespace mkdata
