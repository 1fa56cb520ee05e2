// The flat base map: sea, relief and depth bands (topographic view), land
// and coast polygons and inner waters, drawn on any drawing surface (the
// screen picture or a printed page). The frame prepares the surface, the
// visible window and the drawing state; the passes draw from it.
#pragma once

#include "core/settings_records.h"
#include "map/draw_surface.h"
#include "map/map_data.h"
#include "map/map_projection.h"
#include "map/map_state.h"

#include <cstdint>

namespace crv {

// A colour argument -10 stands for the screen style's colour; the renderer
// writes the colour it used back.
constexpr int32_t styleColour = -10;

// The pale water colour of the topographic view below scale 10000.
constexpr uint32_t topoWaterColour = 0xFEF4BE;

struct FlatDrawState {
    DrawSurface* target = nullptr;
    uint32_t landColour = 0;
    uint32_t waterColour = 0;
    uint32_t coastColour = 0;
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
int thinningStep(int32_t scale, bool toPrinter, float plotPrintOn, float plotScale, int cap);

// Draws the base map of `view` onto `target` (w x h pixels; topOffset a free
// band at the top). Normalises the view first (central meridian to a multiple
// of 15, offsets inside the picture), writes state.visibleBox, resets the
// placed labels. state.drawBusy is set while it runs and restored on every
// exit.
void drawFlatBaseMap(DrawSurface& target, const MapData& data, MapState& state, MapView& view, int32_t& landColour,
                     int32_t& waterColour, int32_t& coastColour, float topOffset);

// The passes, given the prepared state.
void drawReliefBands(const FlatDrawState& st, const MapData& data, MapState& state);
void drawCoastAndLand(const FlatDrawState& st, const MapData& data);
void drawInnerWaters(const FlatDrawState& st, const MapData& data);

// Whether an inner-water part is drawn at scale S: its span (last point of the
// last run minus the absolute first point of the first run) against the scale.
bool innerWaterPartShown(int64_t span, int32_t scale);

// Restores a flag on every exit path.
class BusyGuard {
public:
    explicit BusyGuard(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = previous_; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag_;
    bool previous_;
};

}  // namespace crv
