// Everything drawn over the flat base map: graticule with degree labels,
// tropics and polar circles, date line, rivers, borders, the computed route,
// trip legs, measuring segments, the distance circle, waypoint circles and
// names and places shown from the database; then the names and places layer.
#pragma once

#include "core/settings_records.h"
#include "map/draw_surface.h"
#include "map/geo_polyline.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_state.h"

#include <QString>
#include <vector>

namespace crv {

// The grid step in degrees and the label factor for a window w pixels wide
// at scale S; a page printed on larger paper (plot factor p below 1) takes
// a finer step for the same view.
struct GridStep {
    float step = 30;
    int labelFactor = 1;
};
GridStep gridStep(int w, int32_t scale, double plot = 1.0);
// How far right of the map's left edge (cm + 180) the first grid meridian lies.
int meridianPhase(int centralMeridian, float step);
// "30° W", "12.5° E", "0° N", ...: v the rounded coordinate times the factor.
QString gridLabel(float value, int factor, bool longitude);

// The colour of waypoint names: the route colour lightened per channel
// (red by 208, green by 7), each channel clamped at 255.
uint32_t waypointNameColour(uint32_t routeColour);

// What drawing the overlays found out.
struct OverlayResult {
    MapView view;                     // the view as drawn
    bool labelsPlaced = false;        // a full pass: `labels` replaces the placed labels
    std::vector<PlacedLabel> labels;  // the labels it placed, in order
};

// Draws the overlays of `in` onto `kart`, which already shows the base map.
// onlyWPCircle: only the waypoint circles (fast pass; no names, no labels).
OverlayResult drawFlatOverlays(DrawSurface& kart, const MapData& data, const MapDrawInput& in, bool onlyWPCircle);

// The layers' second strokes and pens, as the overlays use them.
PolylineStrokes dateLineStrokes();
// The computed route on the flat map, in its colour (merged into what lies
// beneath).
PolylineStrokes computedRouteStrokes(uint32_t colour);
PolylineStrokes distanceCircleStrokes();

}  // namespace crv
