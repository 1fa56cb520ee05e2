// Measuring distances without a window: lengths against GeographicLib on a
// sphere, the texts of the status bar, the label and the end message, the
// vertices, and the band's pieces on the flat map and the globe.
#include "map/measure_pass.h"
#include "map/measure_names.h"
#include "map/measuring.h"
#include "map/map_draw_input.h"
#include "map/map_projection.h"
#include "map/recording_surface.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "sphere_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace crv;

namespace {

using crvtest::oracleKm;

MeasureEnd end(const char* name, float lon, float lat)
{
    return MeasureEnd{QString::fromUtf8(name), lon, lat};
}

class MeasuringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        measureMode = 0;
        languageOffset = 0;
    }
    void TearDown() override
    {
        measureMode = 0;
        languageOffset = 0;
    }
    MapState s;
};

}  // namespace

TEST(MeasureLength, AgreesWithGeographicLib)
{
    struct Case {
        const char* name;
        GeoPoint a, b;
    };
    const Case cases[] = {
        {"60 sm east along the equator", {0, 0}, {-1, 0}},
        {"short", {-5.0f, 50.0f}, {-5.01f, 50.005f}},
        {"across the date line", {-170.f, 30.f}, {170.f, 35.f}},
        {"over the pole", {-30.f, 80.f}, {150.f, 80.f}},
        {"nearly antipodal", {0.f, 10.f}, {-179.5f, -9.7f}},
        {"meridian", {30.f, -40.f}, {30.f, 20.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasureLength len = measureLength(c.a, c.b);
        const double km = oracleKm(c.a, c.b);
        EXPECT_NEAR(len.km, km, 1e-4 * km);
        EXPECT_NEAR(len.sm, km / 1.852, 1e-4 * km / 1.852);
        EXPECT_DOUBLE_EQ(measureLength(c.b, c.a).km, len.km);
    }
    const MeasureLength zero = measureLength({12.5f, -3.f}, {12.5f, -3.f});
    EXPECT_EQ(zero.km, 0.0);
    EXPECT_EQ(zero.sm, 0.0);
    EXPECT_EQ(measureLength({NAN, 0}, {1, 1}).km, 0.0);
}

TEST_F(MeasuringTest, TextsOfARunningMeasurementAndItsEnd)
{
    startMeasure(s, MeasureFromPoint, end("Start", 0, 0));
    setMeasureEnd(s, end("L: -1.° B: 0.°", -1, 0));
    const MeasureLength seg = measureLength({0, 0}, {-1, 0});
    const double oracleSm = oracleKm({0, 0}, {-1, 0}) / 1.852;
    ASSERT_NEAR(seg.sm, oracleSm, 1e-4 * oracleSm);
    struct Case {
        int offset;
        const char* status;
        const char* label;
    };
    for (const Case& c : {Case{0, "Distanz von: Start    nach: L: -1.° B: 0.°    beträgt 60.04sm (111.2km)", "60.04 sm"},
                          Case{3000, "Distance from: Start   to: L: -1.° B: 0.°   is 60.04sm (111.2km)", "60.04 sm"}}) {
        SCOPED_TRACE(c.offset);
        languageOffset = c.offset;
        EXPECT_EQ(measureStatusText(s, seg), QString::fromUtf8(c.status));
        EXPECT_EQ(measureLabelText(s, seg), QString::fromUtf8(c.label));
    }
    languageOffset = 0;
    // Two segments of 10 and 20 sm: the message counts 30 sm with three
    // decimals, the status and the label with two.
    startMeasure(s, MeasureFromPoint, end("  A  ", 0, 0));
    const float tenSm = float(10 * 1.852 / 6371.221 * 180 / M_PI);
    setMeasureEnd(s, end("x", 0, tenSm));
    ASSERT_TRUE(addMeasureVertex(s));
    setMeasureEnd(s, end(" B ", 0, 3 * tenSm));
    const MeasureLength last = measureLength({0, tenSm}, {0, 3 * tenSm});
    EXPECT_NEAR(s.measureDistance + last.sm, 30.0, 1e-4);
    EXPECT_EQ(measureLabelText(s, last), QStringLiteral("30. sm"));
    const MeasureTotal total = finishMeasure(s);
    EXPECT_EQ(measureMode, 0);
    EXPECT_NEAR(total.sm, 30.0, 1e-4);
    EXPECT_EQ(measureEndTitle(), QStringLiteral("Distanz"));
    EXPECT_EQ(measureEndMessage(total), QString::fromUtf8("Die Distanz \n  von\tA\n  nach\tB\n\nbeträgt 30.sm (55.56km)."));
    EXPECT_TRUE(s.measureFrom.name.isEmpty());
    EXPECT_TRUE(s.measureTo.name.isEmpty());
    EXPECT_EQ(s.measureDistance, 0.0);
}

TEST_F(MeasuringTest, AStartMeasuresNothingUntilTheEndMoves)
{
    // A stale end of an earlier measurement is not taken over.
    s.measureTo = end("old", -50, 40);
    startMeasure(s, MeasureFromPoint, end("Start", -3, 2));
    EXPECT_EQ(measureMode, MeasureFromPoint);
    EXPECT_EQ(s.measureTo.position(), (GeoPoint{-3, 2}));
    ASSERT_TRUE(addMeasureVertex(s));  // an immediate Space
    EXPECT_EQ(s.measureDistance, 0.0);
    EXPECT_EQ(s.measureFrom.position(), (GeoPoint{-3, 2}));
    EXPECT_NEAR(finishMeasure(s).sm, 0.0, 1e-12);
}

TEST_F(MeasuringTest, VerticesAddAndRemoveOnlyWhileMeasuringFromAPoint)
{
    startMeasure(s, MeasureFromPoint, end("Start", 0, 0));
    EXPECT_FALSE(removeMeasureVertex(s));  // no vertex yet
    EXPECT_EQ(s.measurePoints.size(), 1u);
    setMeasureEnd(s, end("a", -1, 0));
    ASSERT_TRUE(addMeasureVertex(s));
    setMeasureEnd(s, end("b", -2, 0));
    ASSERT_TRUE(addMeasureVertex(s));
    setMeasureEnd(s, end("c", -2, 1));
    EXPECT_EQ(s.measurePoints.size(), 3u);
    EXPECT_GT(s.measurePoints[0].count, 1);  // the finished segments keep their tracks
    EXPECT_NEAR(s.measureDistance, 2 * measureLength({0, 0}, {-1, 0}).sm, 1e-9);

    ASSERT_TRUE(removeMeasureVertex(s));
    // The second vertex is gone: the band starts again at the first.
    EXPECT_EQ(s.measureFrom.position(), (GeoPoint{-1, 0}));
    EXPECT_EQ(s.measureFrom.name, QStringLiteral("Start"));
    EXPECT_EQ(s.measurePoints.size(), 2u);
    EXPECT_EQ(s.measurePoints.back().count, 0);
    EXPECT_NEAR(s.measureDistance, measureLength({0, 0}, {-1, 0}).sm, 1e-9);
    const double expected = measureLength({0, 0}, {-1, 0}).sm + measureLength({-1, 0}, {-2, 1}).sm;
    EXPECT_NEAR(finishMeasure(s).sm, expected, 1e-9);

    // From the current waypoint there are no vertices.
    startMeasure(s, MeasureFromWaypoint, end("WP 1 Kiel", 0, 0));
    setMeasureEnd(s, end("a", -1, 0));
    EXPECT_FALSE(addMeasureVertex(s));
    EXPECT_FALSE(removeMeasureVertex(s));
    EXPECT_EQ(s.measureDistance, 0.0);
    EXPECT_EQ(s.measurePoints.size(), 1u);
}

TEST_F(MeasuringTest, CancelForgetsTheMeasurement)
{
    startMeasure(s, MeasureFromPoint, end("Start", 4, 5));
    setMeasureEnd(s, end("a", -1, 0));
    addMeasureVertex(s);
    cancelMeasure(s);
    EXPECT_EQ(measureMode, 0);
    EXPECT_EQ(s.measureFrom.position(), (GeoPoint{0, 0}));
    EXPECT_EQ(s.measureDistance, 0.0);
    EXPECT_EQ(s.measurePoints.size(), 1u);
    EXPECT_EQ(s.measurePoints[0].count, 0);
}

TEST(MeasureLabel, StaysBesideThePointerInsideTheMap)
{
    struct Case {
        QPointF pointer;
        QSize area;
        QPoint expected;
    };
    const QSize label(60, 18);
    const QSize map(1000, 800);
    for (const Case& c : {Case{{100, 100}, map, {110, 87}},    // above and right
                          Case{{100, 10}, map, {110, 6}},      // near the top: below
                          Case{{980, 100}, map, {910, 87}},    // near the right edge: left
                          Case{{990, 5}, map, {920, 1}},
                          // Below the pointer at the top edge, above it at
                          // the bottom edge: moved down, or up, inside.
                          Case{{3, 2}, map, {13, 0}},
                          Case{{500, 798}, map, {510, 782}},
                          // A map narrower than the label and its gap on
                          // either side: at its left edge, or left whole
                          // where it is narrower than the label.
                          Case{{40, 100}, QSize(90, 800), {0, 87}},
                          Case{{20, 100}, QSize(50, 800), {0, 87}}}) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << ", " << c.pointer.y() << " in " << c.area.width());
        EXPECT_EQ(measureLabelPosition(c.pointer, label, c.area), c.expected);
    }
}

TEST(MeasureBand, CrossingTheSideEdgeEndsEachPieceAtTheEdge)
{
    MapView v;
    v.scale = 600;
    v.offsetX = -300;  // the right edge at x = 900, the left at -300
    v.centralMeridian = 0;
    const double x0 = v.scale + v.offsetX;
    // 170 E to 170 W along the equator (west-positive).
    const std::vector<GeoPoint> track = {{-170, 0}, {-175, 0}, {-179.5f, 0}, {179.5f, 0}, {175, 0}, {170, 0}};
    const std::vector<ScreenRun> runs = flatBandRuns(v, track);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].back().x(), int(x0 + v.scale));
    EXPECT_EQ(runs[1].front().x(), int(x0 - v.scale));
    for (const ScreenRun& r : runs)
        for (size_t i = 1; i < r.size(); ++i)
            EXPECT_LE(std::abs(r[i].x() - r[i - 1].x()), v.scale);
    // A band that stays on one side is one piece through all its points.
    const std::vector<GeoPoint> plain = {{0, 0}, {-10, 5}, {-20, 10}};
    const std::vector<ScreenRun> one = flatBandRuns(v, plain);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 3u);
    EXPECT_EQ(one[0][0], QPoint(300, 300));

    // The pass draws the pieces in black, one polyline each.
    MapDrawInput in;
    in.view = v;
    in.scene.measureBand = track;
    RecordingSurface surface(1000, 500);
    drawMeasureBand(surface, in, false);
    ASSERT_EQ(surface.calls.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(surface.calls[i].kind, RecordingSurface::Kind::Polyline);
        EXPECT_EQ(surface.calls[i].pen.colour, 0u);
        EXPECT_EQ(surface.calls[i].points, runs[i]);
    }
}

TEST(MeasureBand, OnTheGlobeOnlyTheFacingSideIsDrawn)
{
    MapView v;
    v.globeRadius = 200;
    v.globeCenterX = 250;
    v.globeCenterY = 250;
    v.globeMatrix = {0, 1, 0, 0, 0, -1, 1, 0, 0};  // some rotation
    std::vector<GeoPoint> track;
    for (float lon = -180.f; lon <= 180.f; lon += 10.f)
        track.push_back({lon, 0});
    const std::vector<ScreenRun> runs = globeBandRuns(v, track);
    ASSERT_FALSE(runs.empty());
    // Every drawn point is a point on the facing side, and the far side is
    // left out.
    std::vector<QPoint> facing;
    for (const GeoPoint& g : track)
        if (globeDepth(v, g.lon, g.lat) > 0) {
            const ScreenPoint sp = globeGeoToScreen(v, g.lon, g.lat, true);
            facing.emplace_back(roundEven(sp.x), roundEven(sp.y));
        }
    ASSERT_LT(facing.size(), track.size());
    size_t drawn = 0;
    for (const ScreenRun& r : runs) {
        EXPECT_GE(r.size(), 2u);
        for (const QPoint& p : r)
            EXPECT_NE(std::find(facing.begin(), facing.end(), p), facing.end());
        drawn += r.size();
    }
    EXPECT_EQ(drawn, facing.size());
}

TEST(MeasureNames, TheObjectUnderThePointerNamesTheEnd)
{
    std::vector<TripWaypoint> wps(3);
    wps[2].number = 2;
    wps[2].name = QStringLiteral("Kiel");
    wps[2].lon = -10;
    wps[2].lat = 54;
    std::vector<GeoName> names(2);
    names[1].name = QStringLiteral("Nordsee");
    names[1].lon = -4;
    names[1].lat = 56;
    HoverNameSources src;
    src.waypoints = wps;
    src.waypointCount = 2;
    src.geoNames = names;
    std::vector<std::pair<int, int32_t>> asked;
    src.place = [&](int kind, int32_t index) -> std::optional<MeasureEnd> {
        asked.push_back({kind, index});
        return MeasureEnd{QStringLiteral("Oslo (Norwegen)"), -10.7f, 59.9f};
    };
    struct Case {
        int kind;
        int32_t index;
        std::optional<QString> name;
        GeoPoint at;
    };
    const Case cases[] = {
        {3, 2, QStringLiteral("  WP 2 Kiel"), {-10, 54}},
        {3, 3, std::nullopt, {}},  // beyond the trip
        {3, 0, std::nullopt, {}},
        {8, 1, QStringLiteral("Nordsee"), {-4, 56}},
        {8, 2, std::nullopt, {}},
        {8, -1, std::nullopt, {}},
        {1, 7, QStringLiteral("Oslo (Norwegen)"), {-10.7f, 59.9f}},
        {2, -3, QStringLiteral("Oslo (Norwegen)"), {-10.7f, 59.9f}},
        {4, 0, std::nullopt, {}},
        {0, 0, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.index);
        const std::optional<MeasureEnd> e = namedHoveredObject(c.kind, c.index, src);
        ASSERT_EQ(e.has_value(), c.name.has_value());
        if (e) {
            EXPECT_EQ(e->name, *c.name);
            EXPECT_EQ(e->position(), c.at);
        }
    }
    EXPECT_EQ(asked, (std::vector<std::pair<int, int32_t>>{{1, 7}, {2, -3}}));
}
