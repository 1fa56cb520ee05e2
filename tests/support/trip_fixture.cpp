// The tests' small trip of named waypoints.
#include "trip_fixture.h"

#include "trip/trip_text_format.h"

#include <algorithm>

namespace crvtest {

void makeNamedTrip(crv::DocumentHeader& header, std::vector<crv::TripWaypoint>& waypoints, int n, const QString& path)
{
    header = crv::DocumentHeader{};
    header.count = int16_t(n);
    header.filePath = path;
    header.distUnit = QStringLiteral("sm");
    header.speedUnit = QStringLiteral("kn");
    header.fuelUnit = QStringLiteral("t");
    std::copy(crv::defaultTripColumnWidths.begin(), crv::defaultTripColumnWidths.end(), header.colWidths.begin());
    // Waypoints count from 1 and element 0 stays a default one, so n = 3 gives four elements. The
    // max keeps a negative n from becoming a huge size: one element remains, though header.count
    // still holds the negative number.
    waypoints.assign(size_t(std::max(n, 0)) + 1, crv::TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        crv::TripWaypoint& w = waypoints[size_t(i)];
        w.name = QStringLiteral("WP %1").arg(i);
        w.number = int16_t(i);
        w.lon = float(i);
        w.lat = float(i) / 2;
    }
}

}  // namespace crvtest
