// Geographic polylines on the flat map: a run of positions projected with
// the view's constants, kept to a window box (with one neighbour outside on
// either side of each visible stretch) and cut where it crosses the map's
// outer meridian, continuing on the opposite side. An optional second stroke
// draws the same line again with a second pen, optionally shifted.
#pragma once

#include "core/geo/geo_point.h"
#include "map/draw_surface.h"
#include "map/map_projection.h"

#include <span>
#include <vector>

namespace crv {

// The overlay window in absolute longitudes (west positive): west edge
// westLon, east edge eastLon; wraps when the window straddles the meridian
// 180 (westLon < eastLon). A whole-world window is 181 / -181.
struct OverlayWindow {
    float westLon = 181.f;
    float northLat = 90.f;
    float eastLon = -181.f;
    float southLat = -90.f;
    bool wraps = false;

    // Strictly inside (a point on an edge is outside).
    bool contains(float lon, float lat) const;
};

// The window that a w x h picture shows of `view`.
OverlayWindow computeOverlayWindow(const MapView& view, int w, int h);

struct PolylineStrokes {
    Pen first;
    bool secondPass = false;
    Pen second{};
    int passOffset = 0;  // pixels added to x and y before the second stroke
};

// Draws points[from..to] (inclusive; an empty range draws nothing).
void drawGeoPolyline(DrawSurface& surface, std::span<const GeoPoint> points, int from, int to,
                     const FlatProjection& proj, int centralMeridian, int32_t scale, const OverlayWindow& win,
                     const PolylineStrokes& strokes);

// True when the step from relative longitude p to d jumps across the map's
// outer meridian: the shorter way between them runs across it (they lie more
// than 180 degrees apart on the map). A step that only nears the meridian on
// one side, such as the date line's bend to 155 degrees west seen from a
// central meridian of 20 degrees east, must not be drawn across the map.
inline bool crossesMapEdge(float p, float d)
{
    return d - p > 180.f || p - d > 180.f;
}

// The latitude where the step from (p, latP) to (d, latD), relative
// longitudes on opposite sides of the outer meridian, meets it.
float edgeCrossingLat(float p, float latP, float d, float latD);

}  // namespace crv
