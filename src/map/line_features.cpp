// Drawing rivers and borders.
#include "map/line_features.h"

#include "map/flat_renderer.h"
#include "map/geo_polyline.h"
#include "map/pixel_round.h"
#include "map/visible_box.h"

#include <cmath>
#include <vector>

namespace crv {

// Draws rivers and borders through one shared path, drawFeatures, which drops features outside the
// visible box, sets the pen for each part and passes the part to LineDrawer. LineDrawer turns the
// points into pixels, gathers them in a buffer and sends it to the surface whenever the line ends
// or is cut at the map's edge. For rivers, riverClassShown and riverPenWidth decide by class and
// scale whether and how wide a part is drawn. The pen has to be set before a part is drawn, since
// LineDrawer never sets it.
bool riverClassShown(int c, int32_t s)
{
    if (c == 1)
        return true;
    if (c == 2)
        return s > 1800;
    if (c == 3)
        return s > 4200;
    if (c == 4)
        return s > 9500;
    // Classes from 5 up share the last limit, while 0 and negative classes fall through and stay
    // hidden.
    if (c >= 5)
        return s > 15500;
    return false;
}

int riverPenWidth(int c, int32_t s)
{
    // Scale 50000 picks row 2, so class 1 is 3 wide and class 2 is 2 wide.
    int row = s > 120000 ? 3 : (s > 40000 ? 2 : (s > 5000 ? 1 : 0));
    static const int widths[4][3] = {{1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {4, 3, 2}};
    // Keeps the column inside the table; other classes get width 1.
    if (c >= 1 && c <= 3)
        return widths[row][c - 1];
    return 1;
}

namespace {

// Holds references only, so it must not outlive the call that made it. The buffer is a member so
// that its memory serves one part after another.
struct LineDrawer {
    DrawSurface& surface;
    const MapView& view;
    const VisibleBox& win;
    const FlatProjection& proj;
    bool pins;  // rivers: points outside the window pinned 10 px beyond the edge
    std::vector<QPoint> buf;

    // The step must be at least 1 or the loop would not advance, and the latitudes must cover the
    // same indexes as the longitudes.
    void part(const LinePart& lp, int firstIndex, int step)
    {
        buf.clear();
        const auto& lons = lp.lons;
        const auto& lats = lp.lats;
        int32_t lo = std::max<int32_t>(firstIndex, lons.lowerBound);
        int32_t hi = lons.upperBound();
        if (hi < lo)
            return;
        const int w = surface.width(), h = surface.height();
        const int cm = view.centralMeridian;
        const float s = float(view.scale);
        float p = 0;
        float latP = 0;
        bool havePrev = false;
        auto visit = [&](int32_t i) {
            float lon = lons.at(i), lat = lats.at(i);
            float d = relativeLon(lon, cm);
            int y;
            if (pins && lat < win.bottomLat)
                y = h + 10;
            else if (pins && lat > win.topLat)
                y = -10;
            else
                y = nearestPixel(proj.y(lat));
            // Relative longitudes grow towards the west, so the window's left edge has the larger
            // value.
            bool inLon = d >= win.rightLon && d <= win.leftLon;
            if (pins && !inLon) {
                // A point that has jumped across the map's outer meridian
                // stays on the side it came from: coming from the far west
                // (previous d above 164) to east of the window it is pinned
                // left, coming from the far east to west of it pinned right.
                bool jumped;
                int x;
                if (d < win.rightLon) {
                    jumped = havePrev && p > 164.f && d < -164.f;
                    x = jumped ? -10 : w + 10;
                } else {
                    jumped = havePrev && d > 164.f && p < -164.f;
                    x = jumped ? w + 10 : -10;
                }
                buf.push_back(QPoint(x, y));
                // After a jump the previous point stays the one before it, so that following
                // points on the far side still count as jumped: with 170 kept, both -170 and -168
                // are pinned left.
                if (!jumped) {
                    p = d;
                    latP = lat;
                }
                havePrev = true;
                return;
            }
            // Without the cut, a step from 170 to -170 would draw a line right across the map. The
            // line ends at the left edge instead and starts again at the right edge, at the
            // latitude of the crossing.
            if (havePrev && crossesMapEdge(p, d)) {
                int ye = nearestPixel(proj.y(edgeCrossingLat(p, latP, d, lat)));
                buf.push_back(QPoint(nearestPixel(proj.meridianX - signOf(p) * s), ye));
                flush();
                buf.push_back(QPoint(nearestPixel(proj.meridianX - signOf(d) * s), ye));
            }
            buf.push_back(QPoint(nearestPixel(proj.x(d)), y));
            p = d;
            latP = lat;
            havePrev = true;
        };
        int32_t i = lo;
        int32_t lastVisited = lo - 1;
        for (; i <= hi; i += step) {
            visit(i);
            lastVisited = i;
        }
        // With points 0 to 10 and step 4 the loop visits 0, 4 and 8, and this adds 10.
        if (lastVisited < hi)
            visit(hi);  // a polyline always ends at its last point
        flush();
    }

    void flush()
    {
        // A single point makes no line; the buffer is emptied all the same, so the next run starts
        // afresh.
        if (buf.size() >= 2)
            surface.polyline(buf.data(), int(buf.size()));
        buf.clear();
    }
};

void drawFeatures(DrawSurface& surface, const LineFeatureSet& set, const MapDrawInput& in, const VisibleBox& win,
                  const FlatProjection& proj, uint32_t colour, bool rivers)
{
    const MapView& view = in.view;
    int step = thinningStep(view.scale, in.target, 15);
    LineDrawer drawer{surface, view, win, proj, rivers, {}};
    // River lists are used from index 1: an element 0 is passed over among features, parts and
    // points alike.
    const int firstIndex = rivers ? 1 : 0;
    const auto& features = set.features;
    for (int32_t f = std::max<int32_t>(firstIndex, features.lowerBound); f <= features.upperBound(); ++f) {
        const LineFeature& feat = features.at(f);
        if (!boxVisible(feat.lon1, feat.lat1, feat.lon2, feat.lat2, view.centralMeridian, win))
            continue;
        const auto& parts = feat.parts;
        for (int32_t k = std::max<int32_t>(firstIndex, parts.lowerBound); k <= parts.upperBound(); ++k) {
            if (rivers) {
                // A part without a class entry is not drawn.
                if (!feat.classes.has(k))
                    continue;
                int cls = feat.classes.at(k);
                if (!riverClassShown(cls, view.scale))
                    continue;
                surface.setPen(Pen{colour, riverPenWidth(cls, view.scale), LineStyle::Solid, RasterMode::Copy});
            } else {
                surface.setPen(Pen{colour, 1, LineStyle::Dot, RasterMode::Copy});
            }
            drawer.part(parts.at(k), firstIndex, step);
        }
    }
    // Leaves a plain pen on the surface instead of the last part's width or dots.
    surface.setPen(Pen{colour, 1, LineStyle::Solid, RasterMode::Copy});
}

}  // namespace

uint32_t drawRivers(DrawSurface& surface, const LineFeatureSet& rivers, const MapDrawInput& in, const VisibleBox& win,
                    const FlatProjection& proj)
{
    // Keeps only the low 24 bits, the three colour bytes.
    const uint32_t colour = in.style.riverColor & 0xFFFFFF;
    drawFeatures(surface, rivers, in, win, proj, colour, true);
    return colour;
}

uint32_t drawBorders(DrawSurface& surface, const LineFeatureSet& borders, const MapDrawInput& in,
                     const VisibleBox& win, const FlatProjection& proj)
{
    drawFeatures(surface, borders, in, win, proj, borderColour, false);
    return borderColour;
}

}  // namespace crv
