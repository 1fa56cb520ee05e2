// Drawing the band of a waypoint that follows the pointer.
#include "map/drag_band_pass.h"

#include "map/draw_surface.h"
#include "map/geo_polyline.h"
#include "map/map_projection.h"

#include <QPoint>
#include <vector>

namespace crv {

namespace {

// Gathers neighbouring front-side points in `run` and draws each unbroken stretch as its own
// polyline, when the leg passes behind the globe and once more at its end.
void drawGlobeLeg(DrawSurface& surface, const MapView& view, const PointList& leg)
{
    // Only the points on the visible half; a hidden stretch breaks the line.
    std::vector<QPoint> run;
    auto flush = [&] {
        // A lone visible point between hidden ones makes no line and is dropped.
        if (run.size() >= 2)
            surface.polyline(run.data(), int(run.size()));
        run.clear();
    };
    // `count` may claim more than is stored: with 5 claimed and 4 points held, the last index is
    // 3. Index 0 is not drawn.
    const int last = std::min<int>(leg.count, int(leg.points.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const GeoPoint& g = leg.points[size_t(i)];
        if (globeDepth(view, g.lon, g.lat) < 0) {
            flush();
            continue;
        }
        const ScreenPoint s = globeGeoToScreen(view, g.lon, g.lat, true);
        run.emplace_back(qRound(s.x), qRound(s.y));
    }
    flush();
}

}  // namespace

void drawDragBand(DrawSurface& surface, const MapDrawInput& in, bool globe, std::span<const PointList> legs)
{
    PolylineStrokes strokes;
    strokes.first.colour = in.style.routeColor1;
    strokes.first.width = 1;
    // `drawGlobeLeg` sets no pen of its own, so its lines depend on this one; the flat legs
    // receive `strokes` as well.
    surface.setPen(strokes.first);
    const FlatProjection proj = FlatProjection::of(in.view);
    const OverlayWindow win = computeOverlayWindow(in.view, surface.width(), surface.height());
    for (const PointList& leg : legs) {
        const int last = std::min<int>(leg.count, int(leg.points.size()) - 1);
        if (last < 1)
            continue;
        if (globe)
            drawGlobeLeg(surface, in.view, leg);
        else
            drawGeoPolyline(surface, leg.points, 1, last, proj, in.view.centralMeridian, in.view.scale, win, strokes);
    }
}

}  // namespace crv
