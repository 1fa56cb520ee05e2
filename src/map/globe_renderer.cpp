// The globe's base map and overlays.
#include "map/globe_renderer.h"

#include "core/module1.h"
#include "map/flat_overlays.h"
#include "map/map_labels.h"
#include "map/placed_names_cache.h"

#include <QFont>
#include <QLineF>
#include <span>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

namespace crv {

QPointF GlobeProjector::projectVector(const GlobeVector& v, float& depth) const
{
    depth = m[6] * v[0] + m[7] * v[1] + m[8] * v[2];
    return {double(m[0] * v[0] + m[1] * v[1] + m[2] * v[2] + cx), double(m[3] * v[0] + m[4] * v[1] + m[5] * v[2] + cy)};
}

QPointF GlobeProjector::project(float lon, float lat, float& depth) const
{
    const GlobeVector u = globeVector(lon, lat);
    const GlobeVector v{u[0] * radius, u[1] * radius, u[2] * radius};
    return projectVector(v, depth);
}

namespace {

constexpr uint32_t globeWhite = 16777215;
constexpr uint32_t globeBlue = 16711680;
constexpr uint32_t globeGrey = 8421504;

// Whole pixels, halves to even; far coordinates are kept within what a
// painter takes.
QPoint globePixel(QPointF p)
{
    auto c = [](double v) {
        if (!std::isfinite(v))
            return 0;
        return int(std::nearbyint(std::clamp(v, -1.0e8, 1.0e8)));
    };
    return {c(p.x()), c(p.y())};
}

// A run of screen points drawn with the strokes (and the second stroke,
// shifted, when asked).
void strokeRun(DrawSurface& s, std::vector<QPoint>& run, const PolylineStrokes& strokes)
{
    if (run.size() < 2)
        return;
    s.setPen(strokes.first);
    s.polyline(run.data(), int(run.size()));
    if (strokes.secondPass) {
        std::vector<QPoint> moved(run);
        for (QPoint& p : moved)
            p += QPoint(strokes.passOffset, strokes.passOffset);
        s.setPen(strokes.second);
        s.polyline(moved.data(), int(moved.size()));
    }
}

}  // namespace

void drawGlobePolyline(DrawSurface& surface, const GlobeProjector& proj, std::span<const GeoPoint> points, int from,
                       int to, const PolylineStrokes& strokes, bool horizonVisible)
{
    from = std::max(from, 0);
    to = std::min(to, int(points.size()) - 1);
    if (from > to)
        return;
    std::vector<QPoint> run;
    run.reserve(size_t(to - from + 1));
    for (int i = from; i <= to; ++i) {
        const GeoPoint& g = points[size_t(i)];
        float d = 0;
        const QPointF p = proj.project(g.lon, g.lat, d);
        if (d > 0 || (horizonVisible && d >= 0)) {
            run.push_back(globePixel(p));
        } else {
            strokeRun(surface, run, strokes);
            run.clear();
        }
    }
    strokeRun(surface, run, strokes);
}

void drawGlobeBaseMap(DrawSurface& target, const MapDrawInput& in, const GlobeOutline& outline,
                      const GlobeDrawOptions& options)
{
    const MapStyle& st = in.style;
    const MapView& v = in.view;
    const QPointF centre(v.globeCenterX, v.globeCenterY);
    // A page keeps its paper around the globe.
    if (!in.target.isPage())
        target.fillRect(QRect(0, 0, target.width(), target.height()), st.backColor);
    std::vector<QPoint> buf;
    for (const QPointF& p : globeDisc(double(v.globeRadius)))
        buf.push_back(globePixel(p + centre));
    target.setPen(Pen{st.gridColor, 1, LineStyle::Solid, RasterMode::Copy});
    target.polygon(buf.data(), int(buf.size()), st.seaColor);
    const Pen coastPen{st.coastColor, 1, LineStyle::Solid, RasterMode::Copy};
    const std::vector<CoastStretch> stretches = globeCoastStretches(outline);
    auto drawStretch = [&](const CoastStretch& c) {
        const GlobePartOutline& part = outline.parts[size_t(c.part)];
        buf.resize(size_t(c.segments) + 1);
        for (int32_t i = 0; i <= c.segments; ++i)
            buf[size_t(i)] = globePixel(outline.points[size_t(part.first + (c.start + i) % part.count)] + centre);
        target.polyline(buf.data(), int(buf.size()));
    };
    // The fast globe outlines each part right after filling it; the slow
    // one draws the coast over all the parts.
    size_t nextStretch = 0;
    const QRect area(0, 0, target.width(), target.height());
    std::vector<uint8_t> shown(outline.parts.size(), 0);
    for (size_t p = 0; p < outline.parts.size(); ++p) {
        const GlobePartOutline& part = outline.parts[p];
        if (part.first < 0 || size_t(part.first) + size_t(part.count) > outline.points.size())
            continue;
        buf.resize(size_t(part.count));
        QRect box;
        for (int32_t i = 0; i < part.count; ++i) {
            const QPoint q = buf[size_t(i)] = globePixel(outline.points[size_t(part.first + i)] + centre);
            box |= QRect(q, QSize(1, 1));
        }
        // A part wholly off the picture leaves every pixel as it is (its
        // outline a pixel wide at the most): it is not drawn.
        if (!box.adjusted(-1, -1, 1, 1).intersects(area))
            continue;
        shown[p] = 1;
        const uint32_t fill = part.water ? st.seaColor : st.landColor;
        target.setPen(Pen{fill, 1, LineStyle::Solid, RasterMode::Copy});
        target.polygon(buf.data(), part.count, fill);
        if (options.slow)
            continue;
        target.setPen(coastPen);
        for (; nextStretch < stretches.size() && size_t(stretches[nextStretch].part) <= p; ++nextStretch)
            if (size_t(stretches[nextStretch].part) == p)
                drawStretch(stretches[nextStretch]);
    }
    if (!options.slow)
        return;
    target.setPen(coastPen);
    for (const CoastStretch& c : stretches)
        if (shown[size_t(c.part)])
            drawStretch(c);
}

namespace {

// A waypoint's name placed on the globe: its top-left corner, text, font and
// colour, its circle's centre and, for a name set apart, the line joining
// it to the circle.
struct GlobeName {
    QPoint at;
    QString text;
    QFont font;
    uint32_t colour;
    QPointF circle;
    std::optional<QLineF> join;
};

struct GlobeCtx {
    DrawSurface& s;
    const MapDrawInput& in;
    const GlobeDrawOptions& opt;
    GlobeProjector proj;
    std::vector<PlacedLabel> labels;
    // What the labels keep clear of: the legs drawn and the waypoints'
    // circles.
    LabelObstacles keep;
    // The waypoints' names placed, drawn with their circles.
    std::vector<GlobeName> names;
};

void drawGlobeGraticule(GlobeCtx& c)
{
    // The screen (and a picture drawn larger by its factor) keeps the
    // screen's spacing; a page takes the spacing of its own size, finer
    // (a globe of radius 400 prints 15-degree lines where the screen shows 30).
    const double f = c.in.target.pageFactor;
    const double gridFactor = c.in.target.isPage() ? f : 2.5 * f;
    const GlobeGrid grid = buildGlobeGrid(c.in.view.globeRadius, gridFactor);
    c.s.setPen(Pen{c.in.style.gridColor, 1, LineStyle::Solid, RasterMode::Copy});
    std::vector<QPoint> run;
    size_t k = 0;
    for (int32_t count : grid.lineCounts) {
        run.clear();
        for (int32_t j = 0; j < count && k < grid.points.size(); ++j, ++k) {
            float d = 0;
            const QPointF p = c.proj.projectVector(grid.points[k], d);
            if (d >= 0) {
                run.push_back(globePixel(p));
            } else {
                if (run.size() >= 2)
                    c.s.polyline(run.data(), int(run.size()));
                run.clear();
            }
        }
        if (run.size() >= 2)
            c.s.polyline(run.data(), int(run.size()));
    }
    const auto line = c.in.scene.dateLinePoints;
    drawGlobePolyline(c.s, c.proj, line, 0, int(line.size()) - 1, dateLineStrokes());
}

bool globeDragged(const MapScene& scene, int i)
{
    return std::find(scene.dragged.begin(), scene.dragged.end(), i) != scene.dragged.end();
}

int globeLastPoint(const PointList& list)
{
    return std::min<int>(list.count, int(list.points.size()) - 1);
}

// The width the legs are drawn with.
int globeLegWidth(const GlobeCtx& c)
{
    const float w = c.in.style.lineWidth <= 0 ? 1.f : c.in.style.lineWidth;
    return std::max(1, int(std::nearbyint(w * c.in.target.pageFactor)));
}

void drawGlobeLegs(GlobeCtx& c)
{
    const PolylineStrokes strokes{Pen{c.in.style.routeColor1, globeLegWidth(c), LineStyle::Solid, RasterMode::Copy}};
    const auto legs = c.in.scene.legs;
    for (int i = 1; i < int(legs.size()); ++i) {
        if (globeDragged(c.in.scene, i) || globeDragged(c.in.scene, i - 1))
            continue;
        drawGlobePolyline(c.s, c.proj, legs[size_t(i)].points, 1, globeLastPoint(legs[size_t(i)]), strokes);
    }
}

void drawGlobeRoute(GlobeCtx& c)
{
    const PolylineStrokes strokes{
        Pen{c.in.style.routeColor1, std::max(1, int(std::nearbyint(4 * c.in.target.pageFactor))), LineStyle::Solid,
            RasterMode::Merge}};
    const auto route = c.in.scene.route;
    forEachRouteRun(route, [&](int from, int to) { drawGlobePolyline(c.s, c.proj, route, from, to, strokes); });
}

void drawGlobeHatch(GlobeCtx& c)
{
    const MapView& v = c.in.view;
    std::vector<QPoint> half;
    for (int a = 0; a <= 180; ++a) {
        const double r = a * 0.017453292;
        half.push_back(globePixel(QPointF(std::sin(r) * v.globeRadius + v.globeCenterX,
                                          std::cos(r) * v.globeRadius + v.globeCenterY)));
    }
    c.s.setPen(Pen{0, 1, LineStyle::Solid, RasterMode::Copy});
    c.s.hatchPolygon(half.data(), int(half.size()), 0);
}

// The legs the overlays draw, as lines of picture points broken where they
// pass behind the globe.
// Points from..to as lines of picture points on the globe's near side,
// broken where they pass behind it.
void appendGlobeLines(const GlobeCtx& c, std::span<const GeoPoint> points, int from, int to,
                      std::vector<std::vector<QPointF>>& lines)
{
    lines.emplace_back();
    for (int k = from; k <= to; ++k) {
        float d = 0;
        const QPointF p = c.proj.project(points[size_t(k)].lon, points[size_t(k)].lat, d);
        if (d > 0)
            lines.back().push_back(p);
        else if (!lines.back().empty())
            lines.emplace_back();
    }
}

// What the names keep clear of besides the circles: the legs, and the date
// line where the graticule draws it.
std::vector<std::vector<QPointF>> globeLinesToKeepClearOf(const GlobeCtx& c)
{
    std::vector<std::vector<QPointF>> lines;
    if (c.in.layers.grid && !c.in.scene.dateLinePoints.empty())
        appendGlobeLines(c, c.in.scene.dateLinePoints, 0, int(c.in.scene.dateLinePoints.size()) - 1, lines);
    if (!c.in.layers.tripLegs || !c.in.layers.waypointCirclesEnabled)
        return lines;
    const auto legs = c.in.scene.legs;
    for (int i = 1; i < int(legs.size()); ++i) {
        if (globeDragged(c.in.scene, i) || globeDragged(c.in.scene, i - 1))
            continue;
        const PointList& leg = legs[size_t(i)];
        appendGlobeLines(c, leg.points, 1, globeLastPoint(leg), lines);
    }
    return lines;
}

// A waypoint on the globe's near side within the picture.
struct GlobeWaypoint {
    int index;
    QPointF at;
    bool circle;  // drawn with a circle
};

std::vector<GlobeWaypoint> globeWaypoints(const GlobeCtx& c)
{
    std::vector<GlobeWaypoint> shown;
    const auto waypoints = c.in.scene.waypoints;
    for (int i = 1; i < int(waypoints.size()); ++i) {
        if (i == c.in.scene.placingIndex || globeDragged(c.in.scene, i))
            continue;
        const TripWaypoint& wp = waypoints[size_t(i)];
        float d = 0;
        const QPointF p = c.proj.project(wp.lon, wp.lat, d);
        if (d <= 0 || p.x() < 0 || p.x() > c.s.width() || p.y() < 0 || p.y() > c.s.height())
            continue;
        shown.push_back({i, p, !c.in.view.wpCirclesTargetsOnly || wp.kind == DestinationPoint});
    }
    return shown;
}

// The radius of a waypoint's circle in picture pixels.
float globeCircleRadius(const GlobeCtx& c)
{
    return (c.in.target.isPage() ? 1.7f : c.in.style.circleSize) * c.in.target.pageFactor;
}

// The room the names keep around a circle: on a page that of the screen's
// circles, larger than the page's own.
float globeNameRoom(const GlobeCtx& c)
{
    return std::max(globeCircleRadius(c), c.in.target.isPage() ? c.in.target.screenCircleSize * c.in.target.pageFactor : 0.f);
}

// The waypoints' names, the ports' first, placed before the places' names
// (which keep clear of them) and drawn with the circles: clear of each other,
// of every circle and of a page's header, off the legs where they can, and
// nearer to their own circle than to any other. A port's name that finds no
// room at its size is set smaller, on a page down to the size the screen's
// name has beside the map, or stands farther out; any other name with no
// free room is left out, its circle stays, and where a port's name is left
// out no other waypoint is named.
void placeGlobeWaypointNames(GlobeCtx& c)
{
    const MapStyle& st = c.in.style;
    const MapView& v = c.in.view;
    if (!v.showWpNames)
        return;
    DrawSurface& s = c.s;
    const float scale = c.in.target.pageFactor;
    QFont font(st.fontName.isEmpty() ? QStringLiteral("Arial") : st.fontName);
    font.setItalic(c.in.target.isPage() && st.fontItalic != 0);
    const auto waypoints = c.in.scene.waypoints;
    const float nameOffset = c.in.target.isPage() ? 2.f : st.circleSize;
    std::vector<GlobeWaypoint> shown = globeWaypoints(c);
    std::stable_partition(shown.begin(), shown.end(),
                          [&](const GlobeWaypoint& p) { return waypoints[size_t(p.index)].kind == DestinationPoint; });
    std::vector<NameJob> jobs;
    for (const GlobeWaypoint& p : shown) {
        const TripWaypoint& wp = waypoints[size_t(p.index)];
        const bool named = !v.wpNamesPortsOnly || wp.kind == DestinationPoint ||
                           (wp.kind == NoonPosition && c.in.layers.noonPositionNames);
        if (!named)
            continue;
        const bool port = wp.kind == DestinationPoint;
        font.setBold(port);
        const double share = wp.kind == NoonPosition ? 0.85 : 1.0;
        font.setPointSizeF(std::max(1.0, share * st.fontSize));
        double smallest =
            port ? smallestNameSize(font, c.in.target.isPage(), c.in.target.pageFactor, s) : font.pointSizeF();
        if (c.in.target.isPage() && c.in.target.screenFontSize > 0) {
            // No larger beside the map than the screen's name.
            QFont screen = font;
            screen.setPointSizeF(std::max(1.0, share * c.in.target.screenFontSize));
            const double asScreen = smallestNameSize(screen, true, c.in.target.pageFactor, s);
            font.setPointSizeF(std::min(font.pointSizeF(), asScreen));
            smallest = std::min(smallest, font.pointSizeF());
        }
        s.setFont(font);
        NameJob job;
        LabelRequest& req = job.req;
        req.x = float(p.at.x());
        req.y = float(p.at.y());
        req.clearance = std::max(nameOffset * scale, globeNameRoom(c));
        req.lineHeight = float(s.textSize(QStringLiteral("Âg")).height());
        req.text = wp.name.trimmed();
        req.top = c.in.target.topOffset;
        req.colour = waypointNameColour(st.routeColor1);
        req.ownerIndex = p.index;
        req.ownerKind = 30;
        keepOffLegs(req, c.keep);
        req.symbols = &c.keep.symbols;
        req.ownSymbol = p.index;
        req.besideOwn = true;
        job.font = font;
        job.smallestPoints = smallest;
        job.mustShow = port;
        jobs.push_back(std::move(job));
    }
    for (const PlacedName& n : placeNamesReusing(c.in.placedNames, s, c.labels, jobs)) {
        const LabelRequest& req = jobs[n.job].req;
        c.names.push_back({n.at, req.text, n.font, req.colour, QPointF(req.x, req.y), n.join});
        // The places' names keep off the lines as off the legs.
        if (n.join)
            c.keep.legs.push_back({n.join->p1(), n.join->p2()});
    }
}

// The circles, then the names placed for them.
void drawGlobeWaypoints(GlobeCtx& c)
{
    DrawSurface& s = c.s;
    const MapStyle& st = c.in.style;
    const auto waypoints = c.in.scene.waypoints;
    for (const GlobeWaypoint& p : globeWaypoints(c)) {
        if (!p.circle)
            continue;
        const TripWaypoint& wp = waypoints[size_t(p.index)];
        const uint32_t fill = wp.selected ? globeBlue : globeWhite;
        const uint32_t fore = (wp.kind == AuxiliaryWaypoint || wp.kind == NoonPosition) ? globeGrey : st.routeColor1;
        s.setPen(Pen{fore, 1, LineStyle::Solid, RasterMode::Copy});
        s.circle(p.at, globeCircleRadius(c), true, fill);
    }
    for (const GlobeName& n : c.names) {
        s.setFont(n.font);
        s.text(QPointF(n.at), n.text, n.colour);
        if (n.join)
            drawNameJoin(s, *n.join, n.circle, globeCircleRadius(c), n.colour, float(globeLegWidth(c)));
    }
}

void drawGlobeViewMarks(GlobeCtx& c)
{
    const auto marks = c.in.scene.viewMarks;
    if (marks.empty())
        return;
    if (marks.size() == 1 && marks[0].count == 0) {
        if (marks[0].points.empty())
            return;
        float d = 0;
        const QPointF p = c.proj.project(marks[0].points[0].lon, marks[0].points[0].lat, d);
        if (d <= 0)
            return;
        c.s.setPen(Pen{globeWhite, 1, LineStyle::Solid, RasterMode::Copy});
        c.s.circle(p, 2, true, globeWhite);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        c.s.setFont(f);
        c.s.text(p + QPointF(2, 2), c.in.scene.viewMarkCaption, 0);
        return;
    }
    const PolylineStrokes strokes{Pen{16711935, 3, LineStyle::Solid, RasterMode::Mask}, true,
                                  Pen{globeWhite, 1, LineStyle::Dot, RasterMode::Copy}, 0};
    for (size_t i = 0; i + 1 < marks.size(); ++i)
        drawGlobePolyline(c.s, c.proj, marks[i].points, 1, globeLastPoint(marks[i]), strokes);
}

// The names and places layer of the record, its positions projected on the
// globe of the record's view.
void drawGlobeNames(GlobeCtx& c)
{
    if (!c.in.namesAndPlaces)
        return;
    MapDrawInput globe = c.in;
    globe.scene.names.globe = true;
    globe.scene.names.keepClear = &c.keep;
    c.in.namesAndPlaces(c.s, globe, globe.view, c.labels);
}

}  // namespace

std::vector<PlacedLabel> drawGlobeOverlays(DrawSurface& target, const MapDrawInput& in,
                                           const GlobeDrawOptions& options)
{
    GlobeCtx c{target, in, options, GlobeProjector::of(in.view), {}, {}, {}};
    const MapLayers& l = in.layers;
    const MapScene& scene = in.scene;
    const bool tripShown = l.waypointCircles && l.waypointCirclesEnabled;
    // The waypoints' names take their room before the names and places,
    // which keep clear of them and of the circles to come.
    c.keep.legs = globeLinesToKeepClearOf(c);
    c.keep.legReach = float(globeLegWidth(c)) / 2;
    if (tripShown) {
        for (const GlobeWaypoint& p : globeWaypoints(c))
            if (p.circle)
                c.keep.symbols.push_back({p.at, globeNameRoom(c), p.index});
        placeGlobeWaypointNames(c);
    }
    if (in.target.isPage()) {
        // The page: route, legs, graticule, places, waypoints.
        if (l.computedRoute && scene.routeValid)
            drawGlobeRoute(c);
        if (l.tripLegs && l.waypointCirclesEnabled)
            drawGlobeLegs(c);
        if (l.grid)
            drawGlobeGraticule(c);
        drawGlobeNames(c);
        if (tripShown)
            drawGlobeWaypoints(c);
        target.setPen(Pen{});
        return std::move(c.labels);
    }
    if (l.grid)
        drawGlobeGraticule(c);
    drawGlobeNames(c);
    if (l.tripLegs && l.waypointCirclesEnabled)
        drawGlobeLegs(c);
    if (scene.measuring) {
        // Finished measuring segments black, as on the flat map.
        const PolylineStrokes black{Pen{0, 1, LineStyle::Solid, RasterMode::Copy}};
        for (const PointList& seg : scene.measureSegments)
            drawGlobePolyline(target, c.proj, seg.points, 1, globeLastPoint(seg), black);
    }
    if (options.hatch)
        drawGlobeHatch(c);
    if (l.computedRoute && scene.routeValid)
        drawGlobeRoute(c);
    if (l.distanceCircle && scene.distanceCircle.size() == 361)
        drawGlobePolyline(target, c.proj, scene.distanceCircle, 0, 360, distanceCircleStrokes());
    if (tripShown)
        drawGlobeWaypoints(c);
    if (scene.viewMarksShown)
        drawGlobeViewMarks(c);
    target.setPen(Pen{});
    return std::move(c.labels);
}

}  // namespace crv
