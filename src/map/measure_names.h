// What measuring calls the object under the pointer: a waypoint of the trip
// ("  WP 3 Kiel"), a geographic name, or a place (named by the place data,
// which the caller looks up); nothing for other objects, which are then
// named by their position.
#pragma once

#include "core/module1.h"
#include "map/geo_names_file.h"
#include "map/map_state.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace crv {

struct HoverNameSources {
    // The trip's waypoints, index 0 spare, 1..count named.
    std::span<const TripWaypoint> waypoints;
    int waypointCount = 0;
    std::span<const GeoName> geoNames;
    // A place of the database (kind 1) or of the fixed list (kind 2).
    std::function<std::optional<MeasureEnd>(int kind, int32_t index)> place;
};

// Kinds as the pointer tracking records them: 1 and 2 places, 3 waypoint,
// 8 geographic name (index from 0).
std::optional<MeasureEnd> namedHoveredObject(int kind, int32_t index, const HoverNameSources& sources);

}  // namespace crv
