// The flat base map: sea, relief and depth bands (topographic view), land
// and coast polygons and inner waters, drawn on any drawing surface (the
// screen picture, a saved picture or a printed page) from one drawing input
// record. The frame of the base map prepares the drawing state; the passes
// draw from it.
#pragma once

#include "core/settings_records.h"
#include "map/draw_surface.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_projection.h"
#include "map/map_records.h"
#include "map/map_state.h"

#include <cstdint>

namespace crv {

// The pale water colour of the topographic view below scale 10000.
constexpr uint32_t topoWaterColour = 0xFEF4BE;

// The colours a base map was drawn with.
struct BaseMapColours {
    uint32_t land = 0;
    uint32_t water = 0;
    uint32_t coast = 0;
    friend bool operator==(const BaseMapColours&, const BaseMapColours&) = default;
};

// The prepared state the passes of one base map share.
struct FlatDrawState {
    DrawSurface* target = nullptr;
    const MapDrawInput* input = nullptr;
    BaseMapColours colours;
    bool toPrinter = false;
    int thinStep = 1;
    int centralMeridian = 0;
    int32_t scale = 1;
    FlatProjection proj;
    VisibleBox window;
};

// The point step with which outlines are thinned: about 50000 / S, doubled
// on a printer without plot printing, at most `cap` (45 for outlines, 15 for
// rivers and borders), scaled by the plot scale with plot printing, at least 1.
int thinningStep(int32_t scale, bool toPrinter, float plotOn, float plotFactor, int cap);
// The same for a drawing target.
int thinningStep(int32_t scale, const DrawTarget& target, int cap);

// What drawing the base map found out.
struct BaseMapResult {
    MapView view;            // the view as drawn, normalised
    VisibleBox window;       // the part of the world it shows
    BaseMapColours colours;  // the colours used
};

// Draws the base map of `in.view` onto `target` in the colours of
// `in.style`: sea, relief (when switched on), land and coasts, inner waters.
// The view is normalised first (central meridian to a multiple of 15,
// offsets inside the picture) and returned with the visible window.
BaseMapResult drawFlatBaseMap(DrawSurface& target, const MapData& data, const MapDrawInput& in);

// The passes, given the prepared state.
void drawReliefBands(const FlatDrawState& st, const MapData& data);
void drawCoastAndLand(const FlatDrawState& st, const MapData& data);
void drawInnerWaters(const FlatDrawState& st, const MapData& data);

// The span of an inner-water part's size test: the last point of its last
// run minus the absolute first point of its first run (0 for a part without
// runs).
int64_t innerWaterSpan(const CoastIndexPart& part);
// Whether an inner-water part is drawn at scale S: its span against the scale.
bool innerWaterPartShown(int64_t span, int32_t scale);

}  // namespace crv
