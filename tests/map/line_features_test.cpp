// Rivers and borders as drawn: the points the thinning keeps, the pins of
// river points outside the window (also after a jump across the map's outer
// meridian), the cut at that meridian, classes, pens, first indices and the
// colours they report.
#include "map/line_features.h"
#include "map/recording_surface.h"
#include "recorded_lines.h"

#include <gtest/gtest.h>

using namespace crv;
using Kind = RecordingSurface::Kind;
using crvtest::polylines;

namespace {

template <typename T>
StoredArray<T> storedArray(std::vector<T> items, int32_t lower)
{
    return StoredArray<T>{true, lower, std::move(items)};
}

// One feature (box covering the world) of one part per entry of `parts`; the
// parts and classes from index `lower`, the points of each part from 0;
// classes 1 unless given.
LineFeatureSet featureSet(const std::vector<std::vector<GeoPoint>>& parts, int32_t lower,
                          std::vector<int16_t> classes = {})
{
    LineFeature f;
    f.lon1 = 180;
    f.lat1 = 90;
    f.lon2 = -180;
    f.lat2 = -90;
    std::vector<LinePart> lps;
    for (const auto& pts : parts) {
        std::vector<float> lo, la;
        for (const GeoPoint& g : pts) {
            lo.push_back(g.lon);
            la.push_back(g.lat);
        }
        lps.push_back(LinePart{storedArray(lo, 0), storedArray(la, 0)});
    }
    if (classes.empty())
        classes.assign(parts.size(), 1);
    f.classes = storedArray(classes, lower);
    f.parts = storedArray(lps, lower);
    LineFeatureSet set;
    // Feature 0 is a copy: rivers never draw it, borders do.
    set.features = storedArray(std::vector<LineFeature>{f, f}, 0);
    set.features.items[0].parts = storedArray(std::vector<LinePart>{}, 0);
    return set;
}

MapView viewAt(int32_t scale)
{
    MapView v;
    v.scale = scale;
    v.centralMeridian = 0;
    return v;
}

const VisibleBox world{180.f, 90.f, -180.f, -90.f};

// The drawing input of a view, built by hand.
MapDrawInput inputOf(const MapView& v, uint32_t riverColour = 0)
{
    MapDrawInput in;
    in.view = v;
    in.style.riverColor = riverColour;
    return in;
}

}  // namespace

TEST(RiversAndBorders, ThinningKeepsEveryStepAndTheLastPoint)
{
    // S = 4167: 50000 / S rounds to a step of 12. Points along the equator,
    // point i at i tenths of a degree east, so its x tells its index.
    MapView v = viewAt(4167);
    FlatProjection proj = FlatProjection::of(v);
    auto pointsTo = [](int last) {
        std::vector<GeoPoint> pts;
        for (int i = 0; i <= last; ++i)
            pts.push_back({-0.1f * float(i), 0.f});
        return pts;
    };
    auto indices = [&](const std::vector<QPoint>& line) {
        std::vector<int> out;
        for (const QPoint& q : line)
            out.push_back(int(std::lround((q.x() - proj.meridianX) / proj.pxPerDegree * 10.f)));
        return out;
    };
    struct Case { bool rivers; int last; std::vector<int> kept; };
    for (const Case& c : {Case{true, 25, {1, 13, 25}}, Case{true, 26, {1, 13, 25, 26}},
                          Case{false, 25, {0, 12, 24, 25}}}) {
        LineFeatureSet set = featureSet({pointsTo(c.last)}, c.rivers ? 1 : 0);
        RecordingSurface s(2 * 4167, 4167);
        if (c.rivers)
            drawRivers(s, set, inputOf(v), world, proj);
        else
            drawBorders(s, set, inputOf(v), world, proj);
        auto lines = polylines(s);
        // Rivers: feature 1, part 1 only (element 0 of every array left out).
        // Borders: features 0 and 1 from index 0; feature 0 has no parts.
        ASSERT_EQ(lines.size(), 1u) << c.rivers << " " << c.last;
        EXPECT_EQ(indices(lines[0]), c.kept) << c.rivers << " " << c.last;
    }
}

TEST(RiversAndBorders, RiverPointsOutsideTheWindowArePinned)
{
    MapView v = viewAt(50000);  // step 1: every point
    FlatProjection proj = FlatProjection::of(v);
    const int w = 1000, h = 500;
    auto pins = [&](const VisibleBox& win, std::vector<GeoPoint> pts, bool rivers) {
        // Element 0 is a dummy: rivers start at 1.
        pts.insert(pts.begin(), GeoPoint{0, 0});
        LineFeatureSet set = featureSet({pts}, rivers ? 1 : 0);
        RecordingSurface s(w, h);
        if (rivers)
            drawRivers(s, set, inputOf(v), win, proj);
        else
            drawBorders(s, set, inputOf(v), win, proj);
        std::vector<QPoint> all;
        for (const auto& l : polylines(s))
            all.insert(all.end(), l.begin(), l.end());
        if (!rivers && !all.empty())
            all.erase(all.begin());  // the border's own element 0
        return all;
    };
    const VisibleBox win{20.f, 50.f, -30.f, 10.f};
    // North, south, east and west of the window (inside in the other coordinate).
    auto river = pins(win, {{0, 60}, {0, 5}, {-40, 30}, {25, 30}}, true);
    EXPECT_EQ(river, (std::vector<QPoint>{{50000, -10}, {50000, h + 10}, {w + 10, 16667}, {-10, 16667}}));
    // Border points keep their projected coordinates.
    auto border = pins(win, {{0, 60}, {-40, 30}}, false);
    EXPECT_EQ(border, (std::vector<QPoint>{{50000, 8333}, {61111, 16667}}));

    // After a jump across the map's outer meridian a point stays on the side
    // it came from, and only then. Windows at the map's left edge (relative
    // 172..178) and at its right edge (-178..-172); the pinned x of each point.
    const VisibleBox left{178.f, 10.f, 172.f, -10.f};
    const VisibleBox right{-172.f, 10.f, -178.f, -10.f};
    struct Case { const char* what; VisibleBox win; std::vector<float> lons; std::vector<int> xs; };
    for (const Case& c : {
             Case{"east of the left window, across the edge from the west", left, {170, -170, -168},
                  {w + 10, -10, -10}},
             Case{"east of the left window, across the edge from the east", left, {-170, 170}, {w + 10, w + 10}},
             Case{"west of the right window, across the edge from the east", right, {-170, 170, 168},
                  {-10, w + 10, w + 10}},
             Case{"west of the right window, across the edge from the west", right, {170, -170}, {-10, -10}},
         }) {
        std::vector<GeoPoint> pts;
        for (float lon : c.lons)
            pts.push_back({lon, 0.f});
        auto got = pins(c.win, pts, true);
        std::vector<int> xs;
        for (const QPoint& q : got)
            xs.push_back(q.x());
        EXPECT_EQ(xs, c.xs) << c.what;
    }
}

TEST(RiversAndBorders, CutAtTheMapEdgePensClassesAndColours)
{
    const uint32_t riverColour = 0x123456;
    MapView v = viewAt(100000);  // step 1
    FlatProjection proj = FlatProjection::of(v);
    // Across the outer meridian inside a whole-world window: two polylines,
    // one to each edge of the world picture.
    LineFeatureSet set = featureSet({{{170, 10}, {-175, 10}}}, 0);
    RecordingSurface s(2 * 100000, 100000);
    uint32_t colour = drawBorders(s, set, inputOf(v), world, proj);
    EXPECT_EQ(colour, 5332663u);
    auto lines = polylines(s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].back().x(), int(proj.meridianX) - 100000);
    EXPECT_EQ(lines[1].front().x(), int(proj.meridianX) + 100000);
    EXPECT_EQ(lines[0].back().y(), lines[1].front().y());
    for (const auto& c : s.calls)
        if (c.kind == Kind::Polyline) {
            EXPECT_EQ(c.pen, (Pen{5332663, 1, LineStyle::Dot, RasterMode::Copy}));
        }

    // Rivers by class at S = 1800 (class 2 hidden) and at 120001 (all shown,
    // widths 4, 3, 1 for classes 1, 2, 5); class 0 never.
    std::vector<GeoPoint> part{{0, 0}, {1, 1}, {2, 2}};
    LineFeatureSet rivers = featureSet({part, part, part, part}, 1, {1, 2, 0, 5});
    struct Case { int32_t s; std::vector<int> widths; };
    for (const Case& c : {Case{1800, {1}}, Case{120001, {4, 3, 1}}}) {
        MapView rv = viewAt(c.s);
        RecordingSurface r(1000, 500);
        uint32_t rc = drawRivers(r, rivers, inputOf(rv, riverColour), world, FlatProjection::of(rv));
        EXPECT_EQ(rc, riverColour);
        std::vector<int> widths;
        for (const auto& call : r.calls)
            if (call.kind == Kind::Polyline) {
                widths.push_back(call.pen.width);
                EXPECT_EQ(call.pen.colour, riverColour);
            }
        EXPECT_EQ(widths, c.widths) << c.s;
    }
}
