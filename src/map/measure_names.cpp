// Naming the object under the pointer for measuring.
#include "map/measure_names.h"

#include <algorithm>

namespace crv {

std::optional<MeasureEnd> namedHoveredObject(int kind, int32_t index, const HoverNameSources& sources)
{
    switch (kind) {
    case 1:
    case 2:
        // Calling an empty std::function throws, so a caller that supplies no place lookup gets no
        // name instead.
        if (sources.place)
            return sources.place(kind, index);
        return std::nullopt;
    case 3: {
        // The count is capped by the last valid index, as element 0 is spare: a count of 5 with 4
        // elements allows 1 to 3. An empty span gives -1, which rejects every index.
        const int count = std::min<int>(sources.waypointCount, int(sources.waypoints.size()) - 1);
        if (index < 1 || index > count)
            return std::nullopt;
        const TripWaypoint& wp = sources.waypoints[size_t(index)];
        return MeasureEnd{QStringLiteral("  WP ") + QString::number(wp.number) + QLatin1Char(' ') + wp.name, wp.lon,
                          wp.lat};
    }
    case 8:
        if (index < 0 || size_t(index) >= sources.geoNames.size())
            return std::nullopt;
        return MeasureEnd{sources.geoNames[size_t(index)].name, sources.geoNames[size_t(index)].lon,
                          sources.geoNames[size_t(index)].lat};
    default:
        return std::nullopt;
    }
}

}  // namespace crv
