// The names and places layer: the geographic names, the towns, ports and
// airports of the fixed list and the places of the database, drawn over
// the map in four passes (small-scale names, list places, database places,
// large-scale names), each point only when its label finds room. The labels
// keep clear of the trip's circles and of the places' symbols; a place is
// drawn only where its name keeps off the trip's legs and its symbol covers
// no label placed before it and no other symbol (the trip from the record's
// keepClear, when set, which also receives the places' symbols). What is
// drawn depends on the View menu's marks, a zoom measure from the scale and
// the page's plot scale, and the hidden-place flags. The layer reads only
// its drawing input record; the screen, the globe and the printed page call
// it with their own.
#pragma once

#include "map/draw_surface.h"
#include "map/map_state.h"

#include <vector>

namespace crv {

struct MapDrawInput;

// The zoom measure and size factor a drawing of `in` uses.
struct NamesScale {
    float sizeFactor = 1.f;  // f: 1 on the screen, from the plot scale on a printed page
    float zoom = 0.f;        // z = scale (globe: 2 x radius) / page factor / f^1.5
    bool printing = false;
};
NamesScale namesScale(const MapDrawInput& in, const MapView& view);

// Draws the layer of `in` onto `surface` for `view` (the view as drawn),
// placing its labels beside those already in `labels`.
void drawNamesAndPlaces(DrawSurface& surface, const MapDrawInput& in, const MapView& view,
                        std::vector<PlacedLabel>& labels);

}  // namespace crv
