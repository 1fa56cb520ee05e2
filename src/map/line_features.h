// Rivers and borders over the flat map: features culled by their boxes,
// polylines thinned by scale, rivers shown and widened by detail class and
// scale, borders thin and dotted; both cut at the map's outer meridian.
#pragma once

#include "map/draw_surface.h"
#include "map/map_data.h"
#include "map/map_projection.h"
#include "map/map_state.h"

#include <cstdint>

namespace crv {

// The default border colour (red 183, green 94, blue 81).
constexpr uint32_t borderColour = 5332663;

// Whether a river part of class c is drawn at scale S, and its pen width.
bool riverClassShown(int cls, int32_t scale);
int riverPenWidth(int cls, int32_t scale);

// lineColour -10 becomes the default (rivers: the screen style's river
// colour; borders: borderColour) and is written back.
void drawRivers(DrawSurface& surface, const LineFeatureSet& rivers, const MapView& view, const VisibleBox& win,
                const FlatProjection& proj, int32_t& lineColour);
void drawBorders(DrawSurface& surface, const LineFeatureSet& borders, const MapView& view, const VisibleBox& win,
                 const FlatProjection& proj, int32_t& lineColour);

}  // namespace crv
