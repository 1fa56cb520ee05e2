// The flat overlays.
#include "map/flat_overlays.h"

#include "core/strings.h"
#include "map/flat_renderer.h"
#include "map/line_features.h"
#include "map/map_labels.h"
#include "map/map_projection.h"
#include "map/placed_names_cache.h"
#include "map/visible_box.h"

#include <QFont>
#include <QLineF>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace crv {

GridStep gridStep(int w, int32_t scale, double plot)
{
    double g = 50.0 * w * plot / double(scale > 0 ? scale : 1);
    if (g < 0.45)
        return {0.5f, 10};
    if (g < 1.5)
        return {1, 1};
    if (g < 2.5)
        return {2, 1};
    if (g < 5.5)
        return {5, 1};
    if (g < 20.5)
        return {10, 1};
    return {30, 1};
}

int meridianPhase(int cm, float step)
{
    int r = cm + 180;
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    if (r < 0)
        r += 180;
    double q = double(r) / step;
    if (q == std::floor(q))
        return 0;
    return int(std::lrint((q - std::floor(q)) * step));
}

QString gridLabel(float value, int factor, bool longitude)
{
    int v = int(std::lrint(double(value) * factor));
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    QString number = loc.toString(std::fabs(double(v) / factor), 'g', 7);
    QString side = longitude ? (v >= 0 ? QStringLiteral("° W") : QStringLiteral("° E"))
                             : (v >= 0 ? QStringLiteral("° N") : QStringLiteral("° S"));
    return number + side;
}

uint32_t waypointNameColour(uint32_t c)
{
    int r = std::min(255, int(c & 0xFF) + 208);
    int g = std::min(255, int((c >> 8) & 0xFF) + 7);
    int b = int((c >> 16) & 0xFF);
    return fromRgb(r, g, b);
}

PolylineStrokes dateLineStrokes()
{
    return {Pen{15512575, 1, LineStyle::Dot, RasterMode::Copy}, true,
            Pen{12386812, 1, LineStyle::Dot, RasterMode::Copy}, 1};
}

PolylineStrokes computedRouteStrokes(uint32_t colour)
{
    return {Pen{colour, 4, LineStyle::Solid, RasterMode::Merge}};
}

PolylineStrokes distanceCircleStrokes()
{
    return {Pen{16744703, 3, LineStyle::Solid, RasterMode::Mask}, true,
            Pen{16777215, 1, LineStyle::Dot, RasterMode::Copy}, 0};
}

namespace {

constexpr uint32_t labelBlue = 16711680;
constexpr uint32_t white = 16777215;
constexpr uint32_t grey = 8421504;

struct Ctx {
    DrawSurface& kart;
    const MapDrawInput& in;
    const MapStyle& style;
    const MapScene& scene;
    const MapView& view;
    FlatProjection proj;
    OverlayWindow win;
    int w, h;
    std::vector<PlacedLabel>& labels;
};

// The font of the degree labels: the screen's Arial a point smaller than
// the map's text, a page's in the map style's font, a fifth smaller.
QFont gridLabelFont(const MapStyle& style, bool page)
{
    if (!page) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(std::max(1, int(style.fontSize) - 1));
        return font;
    }
    QFont font(style.fontName.isEmpty() ? QStringLiteral("Arial") : style.fontName);
    font.setPointSizeF(std::max(1.0, style.fontSize - style.fontSize / 5.0));
    font.setBold(false);
    font.setItalic(false);
    return font;
}

// The degree labels keep clear of what the overlays draw after them: the
// waypoints' circles and the lines of `keep` (the legs and the computed
// route); one with no free room is left out.
void drawGrid(Ctx& c, const LabelObstacles& keep)
{
    DrawSurface& k = c.kart;
    const bool page = c.in.target.isPage();
    const double s = c.view.scale;
    k.setFont(gridLabelFont(c.style, page));
    const double lonStart = c.view.offsetX * 180.0 / s;
    const double latStart = c.view.offsetY * 180.0 / s;
    // Plot printing on larger paper: a finer grid, and every line labelled
    // at both of its ends.
    const double plot = page ? c.in.target.plotRatio() : 1.0;
    const bool bothEnds = plot != 1.0;
    GridStep gs = gridStep(c.w, c.view.scale, plot);
    int r = meridianPhase(c.view.centralMeridian, gs.step);
    // The lines end where the map ends (or at the picture's edge).
    const double gridRight = c.w > 2 * s ? c.view.offsetX + 2 * s : c.w;
    const double gridBottom = c.h > s ? std::min<double>(c.view.offsetY + s, c.h) : c.h;
    const float lineHeight = float(k.textSize(QStringLiteral("Âg")).height());
    const Pen gridPen{c.style.gridColor, 1, LineStyle::Solid, RasterMode::Copy};
    auto label = [&](float x, float y, const QString& text) {
        LabelRequest req;
        req.x = x;
        req.y = y;
        req.lineHeight = lineHeight;
        req.text = text;
        req.colour = labelBlue;
        // Nothing is hidden under a page's header band.
        req.top = c.in.target.topOffset;
        req.symbols = &keep.symbols;
        refuseLegs(req, keep);
        placeLabel(k, c.labels, req);
    };
    // A line on an edge of the picture is neither drawn nor labelled. A
    // page's positions come from the window's grown by the page factor, so
    // a line within half a window pixel of an edge lies on it; on the
    // screen only the rounding of the arithmetic is allowed for.
    const double edge = page ? std::max(0.5, c.in.target.pageFactor / 2.0) : 1e-3;
    const double ppd = c.proj.pxPerDegree;
    for (double t = lonStart + r; t <= lonStart + 360 + 1e-6; t += gs.step) {
        double x = t * ppd;
        if (x > edge && x < c.w - edge) {
            k.setPen(gridPen);
            k.line(QPointF(x, 0), QPointF(x, gridBottom));
            // A page's labels stand below its header band.
            const float top = c.in.target.topOffset;
            GeoPoint p = flatScreenToGeo(c.view, float(x), top + 12.f);
            if (p.lon == offMapLon)
                continue;
            const QString text = gridLabel(p.lon, gs.labelFactor, true);
            label(float(x + 1), top > 0 ? top + lineHeight + 1 : 0.f, text);
            if (bothEnds)
                label(float(x + 1), float(gridBottom - 1), text);
        }
    }
    for (double t = latStart; t <= latStart + 180 + 1e-6; t += gs.step) {
        double y = t * ppd;
        if (y > edge && y < c.h - edge) {
            k.setPen(gridPen);
            k.line(QPointF(0, y), QPointF(gridRight, y));
            GeoPoint p = flatScreenToGeo(c.view, 12.f, float(y));
            if (p.lon == offMapLon)
                continue;
            const QString text = gridLabel(p.lat, gs.labelFactor, false);
            label(1.f, float(y + 1), text);
            if (bothEnds)
                label(float(gridRight - k.textSize(text).width() - 1), float(y + 1), text);
        }
    }
    if (c.in.layers.tropics) {
        struct Circle { double a; int id; };
        const Circle circles[] = {{23.45, 3225}, {66.55, 3226}, {113.45, 3227}, {156.55, 3228}};
        for (const Circle& cc : circles) {
            double y = (latStart + cc.a) * ppd;
            if (y > 0 && y < c.h) {
                k.setPen(Pen{c.style.gridColor, 1, LineStyle::Dot, RasterMode::Copy});
                k.line(QPointF(0, y), QPointF(gridRight, y));
                label(1.f, float(y + 1), resText(cc.id));
            }
        }
    }
    k.setPen(Pen{});
    const auto line = c.scene.dateLinePoints;
    drawGeoPolyline(k, line, 0, int(line.size()) - 1, c.proj, c.view.centralMeridian, c.view.scale, c.win,
                    dateLineStrokes());
}

void drawRoute(Ctx& c)
{
    const PolylineStrokes strokes = computedRouteStrokes(c.style.routeColor1);
    const auto route = c.scene.route;
    forEachRouteRun(route, [&](int from, int to) {
        drawGeoPolyline(c.kart, route, from, to, c.proj, c.view.centralMeridian, c.view.scale, c.win, strokes);
    });
}

bool beingDragged(const MapScene& scene, int i)
{
    return std::find(scene.dragged.begin(), scene.dragged.end(), i) != scene.dragged.end();
}

// The last usable point of a polyline of the scene.
int lastPoint(const PointList& list)
{
    return std::min<int>(list.count, int(list.points.size()) - 1);
}

// The width the legs are drawn with.
int flatLegWidth(const Ctx& c)
{
    return int(std::lrint(c.style.lineWidth <= 0 ? 1.f : c.style.lineWidth));
}

void drawLegs(Ctx& c)
{
    PolylineStrokes strokes{Pen{c.style.routeColor1, flatLegWidth(c), LineStyle::Solid, RasterMode::Copy}};
    const auto legs = c.scene.legs;
    for (int i = 1; i < int(legs.size()); ++i) {
        if (beingDragged(c.scene, i) || beingDragged(c.scene, i - 1))
            continue;
        const PointList& leg = legs[size_t(i)];
        drawGeoPolyline(c.kart, leg.points, 1, lastPoint(leg), c.proj, c.view.centralMeridian, c.view.scale, c.win,
                        strokes);
    }
}

// Appends `points[from..to]` to `lines` as lines of picture points, broken
// where they cross the map's outer meridian.
void appendPictureLines(const Ctx& c, std::span<const GeoPoint> points, int from, int to,
                        std::vector<std::vector<QPointF>>& lines)
{
    if (from > to)
        return;
    lines.emplace_back();
    float before = 0;
    for (int k = from; k <= to; ++k) {
        const GeoPoint& g = points[size_t(k)];
        const float d = relativeLon(g.lon, c.view.centralMeridian);
        if (k > from && crossesMapEdge(before, d))
            lines.emplace_back();
        before = d;
        lines.back().push_back(QPointF(c.proj.x(d), c.proj.y(g.lat)));
    }
}

// The computed route as lines of picture points, broken at the separators
// between its runs.
std::vector<std::vector<QPointF>> routeLines(const Ctx& c)
{
    std::vector<std::vector<QPointF>> lines;
    const auto route = c.scene.route;
    forEachRouteRun(route, [&](int from, int to) { appendPictureLines(c, route, from, to, lines); });
    return lines;
}

// The legs the overlays draw, as lines of picture points broken where a leg
// crosses the map's outer meridian.
std::vector<std::vector<QPointF>> legLines(const Ctx& c)
{
    std::vector<std::vector<QPointF>> lines;
    const auto legs = c.scene.legs;
    for (int i = 1; i < int(legs.size()); ++i) {
        if (beingDragged(c.scene, i) || beingDragged(c.scene, i - 1))
            continue;
        const PointList& leg = legs[size_t(i)];
        appendPictureLines(c, leg.points, 1, lastPoint(leg), lines);
    }
    return lines;
}

// The waypoints drawn on the picture, with whether each gets a circle.
struct ShownWaypoint {
    int index;
    float x, y;
    bool circle;
};

std::vector<ShownWaypoint> shownWaypoints(const Ctx& c)
{
    std::vector<ShownWaypoint> shown;
    const auto waypoints = c.scene.waypoints;
    for (int i = 1; i < int(waypoints.size()); ++i) {
        const TripWaypoint& wp = waypoints[size_t(i)];
        if (i == c.scene.placingIndex || beingDragged(c.scene, i))
            continue;
        float x = c.proj.x(relativeLon(wp.lon, c.view.centralMeridian));
        float y = c.proj.y(wp.lat);
        if (x < 0 || x > c.w || y < 0 || y > c.h)
            continue;
        shown.push_back({i, x, y, !c.view.wpCirclesTargetsOnly || wp.kind == DestinationPoint});
    }
    return shown;
}

// The room the names keep around a circle: on a page that of the screen's
// circles, larger than the page's own.
float flatNameRoom(const Ctx& c)
{
    const DrawTarget& t = c.in.target;
    return std::max(c.style.circleSize, t.isPage() ? t.screenCircleSize * t.pageFactor : 0.f);
}

// The circles of `shown` as symbols no label covers.
void keepCircles(const Ctx& c, const std::vector<ShownWaypoint>& shown, LabelObstacles& keep)
{
    for (const ShownWaypoint& p : shown)
        if (p.circle)
            keep.symbols.push_back({QPointF(p.x, p.y), flatNameRoom(c), p.index});
}

// The circles first, then the names beside them, the ports' first: a name
// stands clear of its own circle, of the others (the symbols of `keep`) and
// of the labels placed before, nearer to its own circle than to any other,
// and off the legs of `keep` where it can. A port's name that finds no room
// at its size is set smaller, on a page down to the size the screen's name
// has beside the map, or stands farther out; where a port's name is left out
// no other waypoint is named; a name set apart is joined to its circle by a
// line, which the places' names to come keep off (added to `keep`'s legs).
void drawWaypoints(Ctx& c, bool onlyWPCircle, std::vector<ShownWaypoint> shown, LabelObstacles& keep)
{
    DrawSurface& k = c.kart;
    const MapStyle& style = c.style;
    QFont font(style.fontName.isEmpty() ? QStringLiteral("Arial") : style.fontName);
    font.setPointSize(std::max(1, int(style.fontSize)));
    font.setItalic(true);
    k.setFont(font);
    const auto waypoints = c.scene.waypoints;
    for (const ShownWaypoint& p : shown) {
        const TripWaypoint& wp = waypoints[size_t(p.index)];
        uint32_t fill = wp.selected ? labelBlue : white;
        uint32_t fore = (wp.kind == AuxiliaryWaypoint || wp.kind == NoonPosition) ? grey : style.routeColor1;
        if (p.circle) {
            k.setPen(Pen{fore, 1, LineStyle::Solid, RasterMode::Copy});
            k.circle(QPointF(p.x, p.y), style.circleSize, true, fill);
        }
    }
    if (onlyWPCircle || !c.view.showWpNames)
        return;
    // The ports take their room first, the others follow in the trip's
    // order: where waypoints crowd around a port, its name is the one kept.
    std::stable_partition(shown.begin(), shown.end(),
                          [&](const ShownWaypoint& p) { return waypoints[size_t(p.index)].kind == DestinationPoint; });
    std::vector<NameJob> jobs;
    for (const ShownWaypoint& p : shown) {
        const TripWaypoint& wp = waypoints[size_t(p.index)];
        bool named = !c.view.wpNamesPortsOnly || wp.kind == DestinationPoint ||
                     (wp.kind == NoonPosition && c.in.layers.noonPositionNames);
        if (!named)
            continue;
        NameJob job;
        job.font = font;
        job.font.setBold(wp.kind == DestinationPoint);
        const double share = wp.kind == NoonPosition ? 0.85 : 1.0;
        job.font.setPointSizeF(share * style.fontSize);
        job.mustShow = wp.kind == DestinationPoint;
        job.smallestPoints = job.mustShow
                                 ? smallestNameSize(job.font, c.in.target.isPage(), c.in.target.pageFactor, k)
                                 : job.font.pointSizeF();
        if (c.in.target.isPage() && c.in.target.screenFontSize > 0) {
            // No larger beside the map than the screen's name.
            QFont screen = job.font;
            screen.setPointSizeF(std::max(1.0, share * c.in.target.screenFontSize));
            const double asScreen = smallestNameSize(screen, true, c.in.target.pageFactor, k);
            job.font.setPointSizeF(std::min(job.font.pointSizeF(), asScreen));
            job.smallestPoints = std::min(job.smallestPoints, job.font.pointSizeF());
        }
        LabelRequest& req = job.req;
        req.x = p.x;
        req.y = p.y;
        req.clearance = flatNameRoom(c);
        k.setFont(job.font);
        req.lineHeight = float(k.textSize(QStringLiteral("Âg")).height());
        req.text = wp.name.trimmed();
        req.top = c.in.target.topOffset;
        req.colour = waypointNameColour(style.routeColor1);
        req.ownerIndex = p.index;
        req.ownerKind = 30;
        keepOffLegs(req, keep);
        req.symbols = &keep.symbols;
        req.ownSymbol = p.index;
        req.besideOwn = true;
        jobs.push_back(std::move(job));
    }
    for (const PlacedName& n : placeNamesReusing(c.in.placedNames, k, c.labels, jobs)) {
        const LabelRequest& req = jobs[n.job].req;
        k.setFont(n.font);
        k.text(QPointF(n.at), req.text, req.colour);
        if (n.join) {
            // A name set apart, joined to its circle.
            drawNameJoin(k, *n.join, QPointF(req.x, req.y), style.circleSize, req.colour, float(flatLegWidth(c)));
            // The places' names keep off the line as off the legs.
            keep.legs.push_back({n.join->p1(), n.join->p2()});
        }
    }
    k.setFont(font);
}

void drawViewMarks(Ctx& c)
{
    const auto marks = c.scene.viewMarks;
    if (marks.empty())
        return;
    if (marks.size() == 1 && marks[0].count == 0) {
        if (marks[0].points.empty())
            return;
        const GeoPoint& g = marks[0].points[0];
        float x = c.proj.x(relativeLon(g.lon, c.view.centralMeridian));
        float y = c.proj.y(g.lat);
        c.kart.setPen(Pen{white, 1, LineStyle::Solid, RasterMode::Copy});
        c.kart.circle(QPointF(x, y), 2, true, white);
        QFont f = QFont(QStringLiteral("Arial"));
        f.setBold(true);
        c.kart.setFont(f);
        c.kart.text(QPointF(x + 2, y + 2), c.scene.viewMarkCaption, 0);
        return;
    }
    PolylineStrokes strokes{Pen{16711935, 3, LineStyle::Solid, RasterMode::Mask}, true,
                            Pen{white, 1, LineStyle::Dot, RasterMode::Copy}, 0};
    for (size_t i = 0; i + 1 < marks.size(); ++i)
        drawGeoPolyline(c.kart, marks[i].points, 1, lastPoint(marks[i]), c.proj, c.view.centralMeridian,
                        c.view.scale, c.win, strokes);
}

}  // namespace

OverlayResult drawFlatOverlays(DrawSurface& kart, const MapData& data, const MapDrawInput& in, bool onlyWPCircle)
{
    OverlayResult out;
    out.view = in.view;
    MapView& view = out.view;
    const int w = kart.width(), h = kart.height();
    if (w > 2 * int64_t(view.scale)) {
        // The whole map is narrower than the window: it starts at the left
        // edge, below the band a page keeps free for its header (as the base
        // map is drawn), and the projection follows the new offsets.
        view.offsetX = 0;
        view.offsetY = roundEven(in.target.topOffset);
    }
    const MapScene& scene = in.scene;
    Ctx c{kart, in, in.style, scene, view, FlatProjection::of(view), computeOverlayWindow(view, w, h), w, h, out.labels};
    // What the labels keep clear of: the legs and the waypoints' circles,
    // known before the grid's labels are placed, though drawn over them.
    const bool legsShown = in.layers.tripLegs && in.layers.waypointCirclesEnabled;
    const bool waypointsShown = onlyWPCircle || (in.layers.waypointCircles && in.layers.waypointCirclesEnabled);
    std::vector<ShownWaypoint> shown;
    LabelObstacles keep;
    if (waypointsShown) {
        shown = shownWaypoints(c);
        keepCircles(c, shown, keep);
    }
    if (legsShown && !onlyWPCircle) {
        keep.legs = legLines(c);
        keep.legReach = float(flatLegWidth(c)) / 2;
    }
    if (!onlyWPCircle) {
        out.labelsPlaced = true;
        const VisibleBox box = computeVisibleBox(view, w, h, in.target.topOffset);
        if (in.layers.grid) {
            // The computed route, drawn over the grid, too.
            LabelObstacles gridKeep = keep;
            if (in.layers.computedRoute && scene.routeValid)
                for (auto& line : routeLines(c))
                    gridKeep.legs.push_back(std::move(line));
            drawGrid(c, gridKeep);
        }
        // The date line, drawn with the grid: the names keep clear of it as
        // of the legs (the grid's own labels stand at the edges).
        if (in.layers.grid && !scene.dateLinePoints.empty())
            appendPictureLines(c, scene.dateLinePoints, 0, int(scene.dateLinePoints.size()) - 1, keep.legs);
        if (in.layers.rivers)
            drawRivers(kart, data.rivers, in, box, c.proj);
        if (in.layers.borders)
            drawBorders(kart, data.borders, in, box, c.proj);
        if (in.layers.computedRoute && scene.routeValid)
            drawRoute(c);
        if (legsShown)
            drawLegs(c);
        if (scene.measuring) {
            PolylineStrokes black{Pen{0, 1, LineStyle::Solid, RasterMode::Copy}};
            for (const PointList& seg : scene.measureSegments)
                drawGeoPolyline(kart, seg.points, 1, lastPoint(seg), c.proj, view.centralMeridian, view.scale, c.win,
                                black);
        }
        if (in.layers.distanceCircle && scene.distanceCircle.size() == 361)
            drawGeoPolyline(kart, scene.distanceCircle, 0, 360, c.proj, view.centralMeridian, view.scale, c.win,
                            distanceCircleStrokes());
    }
    if (waypointsShown)
        drawWaypoints(c, onlyWPCircle, std::move(shown), keep);
    if (!onlyWPCircle) {
        if (scene.viewMarksShown)
            drawViewMarks(c);
        if (in.namesAndPlaces) {
            MapDrawInput names = in;
            names.scene.names.keepClear = &keep;
            in.namesAndPlaces(kart, names, view, out.labels);
        }
    }
    kart.setPen(Pen{});
    return out;
}

}  // namespace crv
