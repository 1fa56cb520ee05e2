// The run measured against an independent geodesic library on the
// program's sphere: a worked trip with a leg along a meridian and one across
// the date line, forward and backward, in sea miles and kilometres, with
// fuel accounting: the written distances and fuel figures, the stored
// points on their legs and each leg ending on its end waypoint.
#include "routecalc_support.h"

#include <map>

using namespace crv;
using namespace rctest;

namespace {

struct StoredPoint {
    GeoPoint p;
    int legStart;
};

struct RunCase {
    const char* name;
    bool forward;
    const char* unit;
    float step;
};

class OracleTest : public CalcTest, public ::testing::WithParamInterface<RunCase> {};

}  // namespace

TEST_P(OracleTest, WrittenFiguresPointsAndLegEnds)
{
    const RunCase c = GetParam();
    const std::vector<GeoPoint> pts = workedTrip();
    const int n = int(pts.size());
    makeTrip(pts);
    standardSettings(n, c.forward);
    calcSettings.distStep = c.step;
    unitSettings.distUnit = QString::fromLatin1(c.unit);
    const bool km = unitSettings.distUnit == QStringLiteral("km");

    std::vector<StoredPoint> stored;
    routeCalc().hooks.trackPoint = [&](const CalcTrackPoint& t) {
        stored.push_back({t.point, routeCalc().figures().legStart});
        EXPECT_EQ(calcTrack[size_t(t.trackIndex)], t.point);
    };
    ASSERT_TRUE(routeCalc().begin());
    EXPECT_EQ(calcRunning, -1);
    EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
    EXPECT_EQ(calcRunning, 0);
    EXPECT_FALSE(routeCalc().running());

    // Oracle sums along the run's direction.
    const int first = c.forward ? 1 : n;
    const int dir = c.forward ? 1 : -1;
    double sum = 0;
    const double rate = calcSettings.specCons;
    for (int k = 1; k < n; ++k) {
        const int a = first + dir * (k - 1), b = a + dir;
        sum += oracleSm(pts[size_t(a - 1)], pts[size_t(b - 1)]);
        SCOPED_TRACE(testing::Message() << "waypoint " << b);
        const TripWaypoint& w = tripWaypoints[size_t(b)];
        const double want = km ? sum * 1.852 : sum;
        // The cumulative distance is the cut sum of the legs.
        EXPECT_LE(w.cumDist, want + 1e-3);
        EXPECT_GT(w.cumDist, want - 0.1 - 1e-3);
        // Fuel: rate x distance, cut to hundredths.
        EXPECT_NEAR(w.fuelUsed, rate * want, 0.011);
        EXPECT_NEAR(w.meFuel, rate * want, 0.011);
        EXPECT_NEAR(w.fuelStock, 3000 - rate * want, 0.011);
        EXPECT_EQ(w.aeFuel, 0);
    }
    // The start waypoint's start values.
    EXPECT_EQ(tripWaypoints[size_t(first)].cumDist, 0);
    EXPECT_EQ(tripWaypoints[size_t(first)].fuelStock, 3000);
    // Port distance of the run's start: the whole run (its end is the range's end).
    EXPECT_NEAR(tripWaypoints[size_t(first)].portDist, km ? sum * 1.852 : sum, 0.11);

    // Every stored point lies on its leg where the oracle puts it, and each
    // leg's last point is its end waypoint.
    ASSERT_FALSE(stored.empty());
    std::map<int, GeoPoint> lastOfLeg;
    for (const StoredPoint& s : stored) {
        const GeoPoint a = pts[size_t(s.legStart - 1)];
        const GeoPoint b = pts[size_t(s.legStart + dir - 1)];
        const double along = oracleSm(a, s.p);
        const GeoPoint o = oracleAlong(a, b, along);
        EXPECT_LT(oracleSm(o, s.p), 0.01) << "leg " << s.legStart << " at " << along << " sm";
        EXPECT_LE(along, oracleSm(a, b) + 0.01);
        EXPECT_GE(s.p.lon, -180.0f);
        EXPECT_LE(s.p.lon, 180.0f);
        lastOfLeg[s.legStart] = s.p;
    }
    EXPECT_EQ(int(lastOfLeg.size()), n - 1);
    for (const auto& [start, p] : lastOfLeg)
        EXPECT_EQ(p, pts[size_t(start + dir - 1)]) << "leg from " << start;

    // The results of each reached waypoint.
    for (int k = 1; k < n; ++k) {
        const int b = first + dir * k;
        EXPECT_EQ(routeCalc().legResults[size_t(b)].specCons, calcSettings.specCons);
        EXPECT_GT(routeCalc().legResults[size_t(b)].pointCount, 0);
    }
    EXPECT_EQ(routeCalc().legResults[size_t(first + dir * (n - 1))].pointCount, float(calcTrackCount));
}

INSTANTIATE_TEST_SUITE_P(Runs, OracleTest,
                         ::testing::Values(RunCase{"forward_sm", true, "sm", 0.5f},
                                           RunCase{"backward_sm", false, "sm", 0.5f},
                                           RunCase{"forward_km", true, "km", 0.7f},
                                           RunCase{"backward_nm", false, "nm", 1.3f},
                                           RunCase{"forward_coarse", true, "sm", 100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalcTest, PartOfTheTripForwardAndBackward)
{
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        SetUp();
        const std::vector<GeoPoint> pts = workedTrip();
        makeTrip(pts);
        standardSettings(6, forward);
        calcSettings.fromWp = 2;
        calcSettings.toWp = 5;
        for (int i = 1; i <= 6; ++i)
            tripWaypoints[i].cumDist = -1;
        std::vector<int> rows;
        routeCalc().hooks.markRow = [&](int row) { rows.push_back(row); };
        ASSERT_TRUE(routeCalc().begin());
        EXPECT_EQ(runToEnd(), CalcSliceResult::Finished);
        // From toWp down to fromWp backward, fromWp up to toWp forward.
        EXPECT_EQ(rows, forward ? (std::vector<int>{2, 3, 4, 5}) : (std::vector<int>{5, 4, 3, 2}));
        EXPECT_EQ(tripWaypoints[1].cumDist, -1);
        EXPECT_EQ(tripWaypoints[6].cumDist, -1);
        const int start = forward ? 2 : 5, end = forward ? 5 : 2;
        EXPECT_EQ(tripWaypoints[start].cumDist, 0);
        double sum = 0;
        for (int k = start; k != end; k += forward ? 1 : -1)
            sum += oracleSm(pts[size_t(k - 1)], pts[size_t(k + (forward ? 0 : -2))]);
        EXPECT_NEAR(tripWaypoints[end].cumDist, sum, 0.1 + 1e-3);
        // The range's end is the run's last port distance.
        EXPECT_NEAR(tripWaypoints[start].portDist, tripWaypoints[end].cumDist, 1e-3);
        EXPECT_EQ(calcSettings.fromWp, 2);
        EXPECT_EQ(calcSettings.toWp, 5);
        TearDown();
    }
}
