// Drawing geographic polylines on the flat map.
#include "map/geo_polyline.h"

#include "map/pixel_round.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// Folds a longitude back into -180..180 by at most one turn, so 190 becomes -170. Input must lie
// within 540 degrees of zero. Exactly 180 and -180 both stay as they are.
inline float normLon(float lon)
{
    if (lon > 180.f)
        return lon - 360.f;
    if (lon < -180.f)
        return lon + 360.f;
    return lon;
}

}  // namespace

// West is positive, so a plain window runs from eastLon up to westLon. A wrapped one is the union
// of both ends: with westLon -170 and eastLon 170, both 175 and -175 are inside.
bool OverlayWindow::contains(float lon, float lat) const
{
    // The negated test also turns away a latitude that is not a number.
    if (!(lat > southLat && lat < northLat))
        return false;
    lon = normLon(lon);
    if (!wraps)
        return lon > eastLon && lon < westLon;
    return lon > eastLon || lon < westLon;
}

// The whole map is 2 * scale pixels wide and scale pixels high. With scale 360, central meridian
// 0, offsetX -180 and w 360, a pixel is half a degree, so west is 180 - 90 = 90 and east is 180 -
// 270 = -90.
OverlayWindow computeOverlayWindow(const MapView& v, int w, int h)
{
    OverlayWindow o;
    double s = v.scale > 0 ? v.scale : 1;
    double cm = v.centralMeridian;
    double west = (cm + 180.0) + v.offsetX * 360.0 / (2 * s);
    o.northLat = float(90.0 + v.offsetY * 180.0 / s);
    double east = w > 2 * s ? cm - 180.0 : (cm + 180.0) - (w - v.offsetX) * 360.0 / (2 * s);
    o.southLat = h > s ? -90.f : float(90.0 - (h - v.offsetY) * 180.0 / s);
    auto norm = [](double x) { return x > 180 ? x - 360 : (x < -180 ? x + 360 : x); };
    east = norm(east);
    west = norm(west);
    // A window as wide as the world (or wider) shows every longitude.
    if (w >= 2 * s || std::fabs(west - east) < 1e-9) {
        // One degree beyond the real range, so that the strict comparisons in contains() still
        // accept exactly 180 and -180.
        o.westLon = 181.f;
        o.eastLon = -181.f;
    } else {
        o.westLon = float(west);
        o.eastLon = float(east);
    }
    o.wraps = o.westLon < o.eastLon;
    return o;
}

// Interpolates by each end's distance to the outer meridian. From (170, 10) to (-160, 40) the
// distances are 10 and 20, so the crossing lies a third of the way, at latitude 20.
float edgeCrossingLat(float p, float latP, float d, float latD)
{
    float a = 180.f - std::fabs(p);
    float b = 180.f - std::fabs(d);
    // Both ends lie on the outer meridian; the division below would be 0 / 0.
    if (a + b <= 0.f)
        return latD;
    return latP + (latD - latP) * (a / (a + b));
}

void drawGeoPolyline(DrawSurface& surface, std::span<const GeoPoint> points, int from, int to,
                     const FlatProjection& proj, int cm, int32_t scale, const OverlayWindow& win,
                     const PolylineStrokes& strokes)
{
    if (from < 0)
        from = 0;
    // An empty span gives to = -1, so the loop never runs.
    if (to >= int(points.size()))
        to = int(points.size()) - 1;
    const float s = float(scale);
    auto edgeX = [&](float v) { return nearestPixel(proj.meridianX - signOf(v) * s); };
    auto project = [&](const GeoPoint& g) {
        return QPoint(nearestPixel(proj.x(relativeLon(g.lon, cm))), nearestPixel(proj.y(g.lat)));
    };

    std::vector<QPoint> buf;
    // Draws the collected line and empties the buffer even when a single point was too little to
    // draw, so callers can start the next stretch at once.
    auto flush = [&] {
        if (buf.size() >= 2) {
            surface.setPen(strokes.first);
            surface.polyline(buf.data(), int(buf.size()));
            if (strokes.secondPass) {
                std::vector<QPoint> second = buf;
                if (strokes.passOffset != 0)
                    for (QPoint& q : second)
                        q += QPoint(strokes.passOffset, strokes.passOffset);
                surface.setPen(strokes.second);
                surface.polyline(second.data(), int(second.size()));
            }
        }
        buf.clear();
    };

    // A stretch between two points outside the window may still cross it
    // (a long straight stretch of the date line past a zoomed-in view): it
    // is drawn where its box reaches the window, split at the map's edge.
    // Within the map's own longitudes (relative to its central meridian)
    // the window is one interval: the flat map never shows its own edge in
    // the window's middle.
    const bool everyLon = win.westLon > 180.f || win.eastLon < -180.f;
    const float relEast = relativeLon(win.eastLon, cm), relWest = relativeLon(win.westLon, cm);
    const float lonLo = std::min(relEast, relWest), lonHi = std::max(relEast, relWest);
    auto reachesWindow = [&](float ad, float alat, float bd, float blat) {
        if (std::max(alat, blat) <= win.southLat || std::min(alat, blat) >= win.northLat)
            return false;
        return everyLon || (std::max(ad, bd) > lonLo && std::min(ad, bd) < lonHi);
    };
    // Goes through the shared buffer and overwrites it, so it may be called only while that buffer
    // is empty.
    auto stretchOutside = [&](const GeoPoint& q, const GeoPoint& g) {
        const float qd = relativeLon(q.lon, cm), gd = relativeLon(g.lon, cm);
        auto drawIfSeen = [&](float ad, float alat, float bd, float blat, QPoint a, QPoint b) {
            if (!reachesWindow(ad, alat, bd, blat))
                return;
            buf = {a, b};
            flush();
        };
        if (crossesMapEdge(qd, gd)) {
            const float latE = edgeCrossingLat(qd, q.lat, gd, g.lat);
            const int ye = nearestPixel(proj.y(latE));
            drawIfSeen(qd, q.lat, 180.f * signOf(qd), latE, project(q), QPoint(edgeX(qd), ye));
            drawIfSeen(180.f * signOf(gd), latE, gd, g.lat, QPoint(edgeX(gd), ye), project(g));
        } else {
            drawIfSeen(qd, q.lat, gd, g.lat, project(q), project(g));
        }
    };

    // True while the point before the current one was outside the window. It starts false, so the
    // first point never looks back before `from`, and points[i - 1] is valid wherever it is read.
    bool afterGap = false;
    float p = 0;
    float latP = 0;
    for (int i = from; i <= to; ++i) {
        const GeoPoint& g = points[size_t(i)];
        float d = relativeLon(g.lon, cm);
        if (!win.contains(g.lon, g.lat)) {
            if (!buf.empty()) {
                // The first point outside still joins the line, so that the line runs on to the
                // window's border instead of stopping at the last point inside.
                if (!crossesMapEdge(p, d))
                    buf.push_back(project(g));
                flush();
            } else if (afterGap) {
                stretchOutside(points[size_t(i - 1)], g);
            }
            afterGap = true;
            p = 0;
            continue;
        }
        int y = nearestPixel(proj.y(g.lat));
        if (afterGap) {
            afterGap = false;
            buf.clear();
            const GeoPoint& q = points[size_t(i - 1)];
            float qd = relativeLon(q.lon, cm);
            // After a step across the map's edge the outside neighbour projects to the far side of
            // the map, so the line starts from the edge on this point's side instead.
            if (crossesMapEdge(qd, d))
                buf.push_back(QPoint(edgeX(d), nearestPixel(proj.y(edgeCrossingLat(qd, q.lat, d, g.lat)))));
            else
                buf.push_back(project(q));
        } else if (!buf.empty() && crossesMapEdge(p, d)) {
            // End at the edge on this side, go on from the opposite edge at
            // the same latitude, then to the point itself.
            int ye = nearestPixel(proj.y(edgeCrossingLat(p, latP, d, g.lat)));
            // For a step from 170 to -160 the line ends on the left edge, is drawn, and starts
            // again on the right edge at the same height.
            buf.push_back(QPoint(edgeX(p), ye));
            flush();
            buf.push_back(QPoint(edgeX(d), ye));
        }
        buf.push_back(QPoint(nearestPixel(proj.x(d)), y));
        // p and latP describe the last point inside the window and are read only while the buffer
        // holds points, so they need no valid value after a gap.
        p = d;
        latP = g.lat;
    }
    flush();
    surface.setPen(Pen{});
}

}  // namespace crv
