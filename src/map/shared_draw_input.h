// The drawing input of the map window, built from the program's shared
// state: the one place where the map's drawing learns the trip, the computed
// route, the dragged waypoints, measuring, the distance circle, the date
// line, the style and the printer settings. The record refers to the shared
// vectors; build it right before a pass and let it go after.
#pragma once

#include "map/map_draw_input.h"
#include "map/map_state.h"

namespace crv {

// What is drawn: the shared trip and route with the window's own measuring
// segments and view marks.
MapScene sharedMapScene(const MapState& state);

// The whole record for `view` in the screen style: the window's layers, the
// shared scene and a target of the given kind with the printer settings.
MapDrawInput sharedDrawInput(const MapState& state, const MapView& view, DrawTargetKind kind);

}  // namespace crv
