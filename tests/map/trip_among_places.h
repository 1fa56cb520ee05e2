// The layers of a flat map that shows a trip among places: the degree grid,
// the legs, the circles and every waypoint's name, all towns and the
// database's places; no rivers or borders.
#pragma once

#include "map/map_draw_input.h"
#include "map/map_state.h"

namespace crvtest {

inline void showTripAmongPlaces(crv::MapDrawInput& in)
{
    in.layers.grid = true;
    in.layers.rivers = false;
    in.layers.borders = false;
    in.layers.tripLegs = true;
    in.layers.waypointCircles = true;
    in.layers.waypointCirclesEnabled = true;
    in.layers.names.towns = crv::TownFilter::All;
    in.layers.names.databasePlaces = true;
    in.view.showWpNames = -1;
}

}  // namespace crvtest
