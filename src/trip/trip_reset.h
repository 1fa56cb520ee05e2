// Resetting the results of a route calculation in the trip, so that a new
// calculation starts from clean waypoints: the computed track, the warning
// and dead points, each waypoint's fuel results and distances and the fuel
// markers; map insert mode ends too. The calculation's inputs stay.
#pragma once

#include <functional>

namespace crv {

struct TripResetHooks {
    // Removes the warning and dead points without redrawing the map (the
    // calculation's own command); not installed: they stay.
    std::function<void()> removeWarningPoints;
    // True while the small map is switched on.
    std::function<bool()> smallMapShown;
};
TripResetHooks& tripResetHooks();

void resetTripResults();

}  // namespace crv
