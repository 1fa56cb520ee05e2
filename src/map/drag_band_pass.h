// The band of a waypoint that follows the pointer: its incoming and
// outgoing legs drawn as lines over the saved map picture, in the first
// route colour, on the flat map (split where a leg crosses the map's side
// edge) or on the visible half of the globe.
#pragma once

#include "map/map_draw_input.h"

#include <span>

namespace crv {

class DrawSurface;

// Draws each leg's points 1..count. Reads only `in` (view and style).
void drawDragBand(DrawSurface& surface, const MapDrawInput& in, bool globe, std::span<const PointList> legs);

}  // namespace crv
