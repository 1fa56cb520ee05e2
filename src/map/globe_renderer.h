// The globe drawn on any drawing surface (the screen picture, a saved
// picture or a printed page) from the map's drawing input record: the base
// map (background, sea disc, land and inner waters, coast lines) from a
// projected coast, and the overlays over it (graticule and date line, names
// and places, trip legs, measuring segments, the hatch, the computed route,
// the distance circle, waypoint circles with their names, view marks).
#pragma once

#include "map/draw_surface.h"
#include "map/geo_polyline.h"
#include "map/globe_geometry.h"
#include "map/map_draw_input.h"
#include "map/map_state.h"

#include <functional>
#include <span>
#include <vector>

namespace crv {

// Projects positions with the view's matrix, radius and centre.
struct GlobeProjector {
    GlobeMatrix m{};
    float radius = 1;
    float cx = 0, cy = 0;

    static GlobeProjector of(const MapView& v)
    {
        return {v.globeMatrix, float(v.globeRadius), float(v.globeCenterX), float(v.globeCenterY)};
    }
    // The screen point of a position and its depth (> 0 in front).
    QPointF project(float lon, float lat, float& depth) const;
    QPointF projectVector(const GlobeVector& v, float& depth) const;
};

// Draws points[from..to] cut at the horizon: visible points (depth > 0, with
// `horizonVisible` also depth 0) form runs, each a polyline of at least two
// points drawn with the strokes.
void drawGlobePolyline(DrawSurface& surface, const GlobeProjector& proj, std::span<const GeoPoint> points, int from,
                       int to, const PolylineStrokes& strokes, bool horizonVisible = false);

// What the globe adds to the drawing input.
struct GlobeDrawOptions {
    bool slow = false;   // slow globe: land without outline, coast stretches drawn
    bool hatch = false;  // the right half of the disc cross-hatched
};

// The base map of `in.view`: the surface in the background colour, the disc
// in the sea colour rimmed in the grid colour, each part filled by its kind
// (land or water); the fast globe outlines each part in the coast colour
// (along its shore and the globe's outline, never along the meridian that
// closes Antarctica over the pole), the slow globe draws its coast stretches
// over all of them. Parts wholly off the surface are passed over.
void drawGlobeBaseMap(DrawSurface& target, const MapDrawInput& in, const GlobeOutline& outline,
                      const GlobeDrawOptions& options);

// The overlays in their order; returns the labels placed. The names and
// places come from the record's own layer (`in.namesAndPlaces`), projected
// on the globe.
std::vector<PlacedLabel> drawGlobeOverlays(DrawSurface& target, const MapDrawInput& in,
                                           const GlobeDrawOptions& options);

}  // namespace crv
