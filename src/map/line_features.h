// Rivers and borders over the flat map: features culled by their boxes,
// polylines thinned by scale, rivers shown and widened by detail class and
// scale, borders thin and dotted; both cut at the map's outer meridian.
#pragma once

#include "map/draw_surface.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_projection.h"
#include "map/map_state.h"

#include <cstdint>

namespace crv {

// The default border colour (red 183, green 94, blue 81).
constexpr uint32_t borderColour = 5332663;

// Whether a river part of class c is drawn at scale S, and its pen width.
bool riverClassShown(int cls, int32_t scale);
int riverPenWidth(int cls, int32_t scale);

// Draw the features of `in.view` inside `win` and return the colour they
// were drawn in: rivers in the style's river colour, borders in borderColour.
uint32_t drawRivers(DrawSurface& surface, const LineFeatureSet& rivers, const MapDrawInput& in, const VisibleBox& win,
                    const FlatProjection& proj);
uint32_t drawBorders(DrawSurface& surface, const LineFeatureSet& borders, const MapDrawInput& in,
                     const VisibleBox& win, const FlatProjection& proj);

}  // namespace crv
