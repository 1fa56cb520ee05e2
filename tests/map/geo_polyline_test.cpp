// Geographic polylines and the overlays built on them: window keeping,
// neighbours outside the window, the cut at the map edge, second strokes,
// and the computed route split at its separators; the degree labels kept
// clear of the circles and legs drawn over them.
#include "map/flat_overlays.h"
#include "map/geo_polyline.h"
#include "map/recording_surface.h"
#include "recorded_lines.h"

#include <gtest/gtest.h>
#include <optional>

using namespace crv;
using Kind = RecordingSurface::Kind;
using crvtest::polylines;

namespace {

std::vector<GeoPoint> lons(std::initializer_list<float> l, float lat = 0)
{
    std::vector<GeoPoint> v;
    for (float x : l)
        v.push_back({x, lat});
    return v;
}

const FlatProjection proj{1000.f / 180.f, 1000.f, 500.f};  // S 1000, no offsets
const PolylineStrokes plain{Pen{0xFF, 1, LineStyle::Solid, RasterMode::Copy}};

}  // namespace

TEST(OverlayWindow, ContainsIsStrictAndWrapAware)
{
    OverlayWindow w{90, 60, -90, -60, false};
    EXPECT_TRUE(w.contains(10, 0));
    EXPECT_FALSE(w.contains(90, 0));  // on the edge: outside
    EXPECT_FALSE(w.contains(0, 60));
    OverlayWindow wrap{-170, 60, 170, -60, true};
    EXPECT_TRUE(wrap.contains(175, 0));
    EXPECT_TRUE(wrap.contains(-175, 0));
    EXPECT_FALSE(wrap.contains(0, 0));
    EXPECT_FALSE(wrap.contains(169, 0));
}

TEST(OverlayWindow, FromTheView)
{
    MapView v;
    v.scale = 800;
    OverlayWindow w = computeOverlayWindow(v, 1600, 900);
    EXPECT_FLOAT_EQ(w.westLon, 181);
    EXPECT_FLOAT_EQ(w.eastLon, -181);
    EXPECT_FALSE(w.wraps);
    v.scale = 1800;
    v.centralMeridian = 180;
    v.offsetX = -900;
    v.offsetY = -450;
    w = computeOverlayWindow(v, 1000, 500);
    EXPECT_FLOAT_EQ(w.westLon, -90);  // 270 west
    EXPECT_FLOAT_EQ(w.eastLon, 170);  // 100 degrees further east, across the date meridian
    EXPECT_TRUE(w.wraps);
    EXPECT_FLOAT_EQ(w.northLat, 45);
    EXPECT_FLOAT_EQ(w.southLat, -5);
}

TEST(GeoPolyline, StretchesKeepTheirNeighboursOutsideTheWindow)
{
    OverlayWindow win{90, 60, -90, -60, false};
    struct Case { std::vector<GeoPoint> pts; std::vector<int> sizes; const char* what; };
    std::vector<Case> cases = {
        {lons({10, 20, 30}), {3}, "all inside"},
        {lons({100, 80, 70, -100}), {4}, "outside neighbours on both sides"},
        {lons({100, 10, -100}), {3}, "one inside point"},
        {lons({10, 100, 120, 130}), {2}, "first inside, the rest outside"},
        {lons({100, 120}), {}, "all outside"},
        {lons({10, 20, 100, 120, 30, 40}), {3, 3}, "two stretches"},
        {lons({100, -100}), {}, "both ends outside, the shorter way round behind the map's edge"},
        {{{10, 70}, {20, -70}}, {2}, "both ends outside, north and south of the window"},
        {{{100, 70}, {120, -70}}, {}, "both ends outside, the stretch beside the window"},
        {{{100, 70}, {-100, 65}}, {}, "both ends outside, the stretch above the window"},
        {{{120, 70}, {100, 70}, {20, -70}, {-100, -70}}, {2}, "outside, across the window, outside"},
    };
    for (const Case& c : cases) {
        RecordingSurface s(2000, 1000);
        drawGeoPolyline(s, c.pts, 0, int(c.pts.size()) - 1, proj, 0, 1000, win, plain);
        auto lines = polylines(s);
        ASSERT_EQ(lines.size(), c.sizes.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(int(lines[i].size()), c.sizes[i]) << c.what;
    }
    // A and D are drawn at their own positions.
    RecordingSurface s(2000, 1000);
    auto pts = lons({100, 80, 70, -100});
    drawGeoPolyline(s, pts, 0, 3, proj, 0, 1000, win, plain);
    auto l = polylines(s).at(0);
    EXPECT_EQ(l.front(), QPoint(1000 - 556, 500));  // 100 * 1000/180 = 555.6
    EXPECT_EQ(l.back(), QPoint(1000 + 556, 500));
}

TEST(GeoPolyline, CutAtTheMapEdgeAndContinuedOnTheOtherSide)
{
    OverlayWindow world{181, 90, -181, -90, false};
    std::vector<GeoPoint> pts{{160, 10}, {170, 10}, {-175, 20}, {-170, 20}};
    RecordingSurface s(2000, 1000);
    drawGeoPolyline(s, pts, 0, 3, proj, 0, 1000, world, plain);
    auto lines = polylines(s);
    ASSERT_EQ(lines.size(), 2u);
    // The edge is met two thirds of the way from 170 to -175: latitude 16.67.
    int yEdge = int(std::lrint(500 - 16.6667 * 1000 / 180.0));
    EXPECT_EQ(lines[0].back(), QPoint(0, yEdge));
    EXPECT_EQ(lines[1].front(), QPoint(2000, yEdge));
    EXPECT_EQ(lines[1].size(), 3u);  // edge, -175, -170: every point is drawn
    // Both ends outside a window near the edge, the stretch across the edge
    // and through the window: the part on the window's side is drawn, up
    // to the edge.
    {
        OverlayWindow nearEdge{175, 10, 160, -10, false};
        RecordingSurface e(2000, 1000);
        const auto across = lons({155, -170});
        drawGeoPolyline(e, across, 0, 1, proj, 0, 1000, nearEdge, plain);
        const auto drawn = polylines(e);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].back(), QPoint(0, 500));
    }
    // A step is cut when its shorter way runs across the edge, however far
    // from the edge its ends lie; a step of exactly 180 degrees is not.
    struct Step {
        float from, to;
        size_t lines;
    } steps[] = {{165, -164, 2}, {165, -164.5f, 2}, {-160, 175, 2}, {100, -90, 2}, {100, -80, 1}, {90, -90, 1}};
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << st.from << " to " << st.to);
        RecordingSurface a(2000, 1000);
        auto step = lons({st.from, st.to});
        drawGeoPolyline(a, step, 0, 1, proj, 0, 1000, world, plain);
        auto drawn = polylines(a);
        ASSERT_EQ(drawn.size(), st.lines);
        for (const auto& line : drawn)  // nothing spans the map
            EXPECT_LE(std::abs(line.back().x() - line.front().x()), 1000);
    }
}

// The date line seen from a central meridian of 20 degrees east: its bend to
// 155 degrees west near the equator lies close to the map's east edge and
// must not be drawn as a line across the whole map.
TEST(GeoPolyline, TheDateLinesBendStaysAtTheMapEdge)
{
    const std::vector<GeoPoint> dateLine{{180, 47.5f}, {180, 5.5f}, {155, 5.5f}, {149.5f, -5}, {149.5f, -11.5f},
                                         {171.1f, -11.5f}, {180, -51.2f}};
    OverlayWindow world{181, 90, -181, -90, false};
    for (int cm : {-20, 0, 20, 60}) {
        SCOPED_TRACE(cm);
        RecordingSurface s(2000, 1000);
        drawGeoPolyline(s, dateLine, 0, int(dateLine.size()) - 1, proj, cm, 1000, world, plain);
        for (const auto& line : polylines(s))
            for (size_t i = 1; i < line.size(); ++i)
                EXPECT_LE(std::abs(line[i].x() - line[i - 1].x()), 400) << line[i - 1].x() << " to " << line[i].x();
    }
}

TEST(GeoPolyline, SecondStrokeShiftedAndEmptyRange)
{
    OverlayWindow world{181, 90, -181, -90, false};
    auto pts = lons({10, 20});
    RecordingSurface s(2000, 1000);
    PolylineStrokes twice = dateLineStrokes();
    drawGeoPolyline(s, pts, 0, 1, proj, 0, 1000, world, twice);
    auto lines = polylines(s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1][0], lines[0][0] + QPoint(1, 1));
    EXPECT_EQ(s.calls[1].pen.colour, 12386812u);
    RecordingSurface e(2000, 1000);
    drawGeoPolyline(e, pts, 1, 0, proj, 0, 1000, world, plain);
    EXPECT_TRUE(polylines(e).empty());
}

TEST(FlatOverlays, ComputedRouteSplitsAtSeparators)
{
    MapData data;
    MapDrawInput in;
    in.layers = MapLayers{};
    in.layers.grid = false;
    in.layers.rivers = false;
    in.layers.borders = false;
    in.view.scale = 1000;
    std::vector<GeoPoint> route{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {calcTrackSeparator, calcTrackSeparator},
                                {5, 2}, {6, 2}, {7, 2}};
    in.scene.route = route;
    in.scene.routeValid = true;
    RecordingSurface s(2000, 1000);
    drawFlatOverlays(s, data, in, false);
    auto lines = polylines(s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[1].size(), 3u);
    EXPECT_EQ(s.calls[0].pen.mode, RasterMode::Merge);
    // Without a separator: one polyline.
    route[4] = {4, 1};
    RecordingSurface t(2000, 1000);
    drawFlatOverlays(t, data, in, false);
    EXPECT_EQ(polylines(t).size(), 1u);
}

TEST(FlatOverlays, WaypointCirclesAndNames)
{
    MapData data;
    MapDrawInput in;
    in.layers.grid = false;
    in.layers.rivers = false;
    in.layers.borders = false;
    in.layers.waypointCirclesEnabled = true;
    in.view.scale = 1000;
    in.view.showWpNames = -1;
    in.style.routeColor1 = fromRgb(220, 0, 0);
    in.style.circleSize = 4;
    in.style.fontSize = 8;
    std::vector<TripWaypoint> waypoints(4, TripWaypoint{});
    waypoints[1].name = QStringLiteral(" Hamburg ");
    waypoints[1].kind = DestinationPoint;
    waypoints[1].lon = -10;
    waypoints[1].lat = 53.5f;
    waypoints[2].lon = 0;
    waypoints[2].lat = 50;
    waypoints[2].kind = AuxiliaryWaypoint;
    waypoints[2].selected = true;
    waypoints[3].lon = 5;
    waypoints[3].lat = 95;  // off the picture
    in.scene.waypoints = waypoints;
    RecordingSurface s(2000, 1000);
    OverlayResult full = drawFlatOverlays(s, data, in, false);
    std::vector<const RecordingSurface::Call*> circles, texts;
    for (const auto& c : s.calls) {
        if (c.kind == Kind::Circle)
            circles.push_back(&c);
        if (c.kind == Kind::Text)
            texts.push_back(&c);
    }
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0]->fill, 16777215u);       // white
    EXPECT_EQ(circles[1]->fill, 16711680u);       // marked: blue
    EXPECT_EQ(circles[1]->pen.colour, 8421504u);  // auxiliary: grey
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, QStringLiteral("Hamburg"));
    EXPECT_EQ(texts[0]->fill, waypointNameColour(in.style.routeColor1));
    EXPECT_TRUE(full.labelsPlaced);
    ASSERT_EQ(full.labels.size(), texts.size());
    EXPECT_EQ(full.labels[0].ownerKind, 30);
    EXPECT_EQ(full.labels[0].ownerIndex, 1);
    // The fast pass draws the circles only, and keeps the labels.
    RecordingSurface f(2000, 1000);
    OverlayResult fast = drawFlatOverlays(f, data, in, true);
    for (const auto& c : f.calls)
        EXPECT_NE(c.kind, Kind::Text);
    EXPECT_FALSE(fast.labelsPlaced);
}

// The degree labels are placed before the trip is drawn over them, so they
// keep clear of what comes: the label of the meridian 150° W (at x 166.7 on
// a map of scale 1000) stands right below its top end, (168, 0) to
// (204, 12), moves left of the line when a waypoint's circle lies there and
// is left out when a leg or the computed route runs through both of its
// positions; the route's runs are lines of their own.
TEST(FlatOverlays, DegreeLabelsKeepClearOfTheTripDrawnOverThem)
{
    const float ppd = 1000.f / 180.f;
    auto at = [&](float x, float y) { return GeoPoint{(1000 - x) / ppd, (500 - y) / ppd}; };
    struct Case {
        const char* what;
        std::vector<GeoPoint> waypoints;  // from index 1
        std::vector<GeoPoint> leg;        // to the second waypoint
        std::optional<QPointF> label;     // none: left out
        std::vector<GeoPoint> route = {}; // the computed route
    };
    const Case cases[] = {
        {"no trip", {}, {}, QPointF(168, 0)},
        {"a circle at its first position", {at(185, 6), at(600, 600)}, {}, QPointF(132, 0)},
        {"a circle clear of it", {at(185, 30), at(600, 600)}, {}, QPointF(168, 0)},
        {"a leg along the top through both positions", {at(100, 300), at(260, 300)}, {at(100, 6), at(260, 6)},
         std::nullopt},
        {"a leg through its first position only", {at(180, 300), at(260, 300)}, {at(180, 6), at(260, 6)},
         QPointF(132, 0)},
        {"the computed route through both positions", {}, {}, std::nullopt,
         {{}, at(100, 8), at(260, 4), {calcTrackSeparator, calcTrackSeparator}, at(600, 600), at(700, 600)}},
        {"the computed route's runs apart, neither through it", {}, {}, QPointF(168, 0),
         {{}, at(100, 8), at(150, 4), {calcTrackSeparator, calcTrackSeparator}, at(220, 4), at(260, 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapData data;
        MapDrawInput in;
        in.layers.grid = true;
        in.layers.rivers = false;
        in.layers.borders = false;
        in.layers.tripLegs = true;
        in.layers.waypointCircles = true;
        in.layers.waypointCirclesEnabled = true;
        in.view.scale = 1000;
        in.style.circleSize = 4;
        std::vector<TripWaypoint> waypoints(c.waypoints.size() + 1, TripWaypoint{});
        for (size_t i = 0; i < c.waypoints.size(); ++i) {
            waypoints[i + 1].lon = c.waypoints[i].lon;
            waypoints[i + 1].lat = c.waypoints[i].lat;
        }
        std::vector<PointList> legs(waypoints.size());
        if (!c.leg.empty()) {
            legs[2].points = {GeoPoint{}};
            legs[2].points.insert(legs[2].points.end(), c.leg.begin(), c.leg.end());
            legs[2].count = int32_t(c.leg.size());
        }
        in.scene.waypoints = waypoints;
        in.scene.legs = legs;
        in.layers.computedRoute = !c.route.empty();
        in.scene.route = c.route;
        in.scene.routeValid = !c.route.empty();
        RecordingSurface s(2000, 1000);
        drawFlatOverlays(s, data, in, false);
        std::optional<QPointF> label;
        for (const auto& call : s.calls)
            if (call.kind == Kind::Text && call.text.startsWith(QStringLiteral("150")) && call.text.endsWith(QLatin1Char('W')))
                label = call.fpoints[0];
        EXPECT_EQ(label, c.label);
    }
}
