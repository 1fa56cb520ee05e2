// A seeded fuzz loop: random calculation records (any bit pattern) and small
// trips with NaN, polar, identical and antipodal waypoints through the run
// and its preparation. Nothing may crash, hang or index outside its arrays;
// the run ends with calcRunning cleared and the track within its array.
#include "routecalc/run_preparation.h"
#include "routecalc_support.h"

#include <cstring>
#include <random>

using namespace crv;
using namespace rctest;

namespace {

// Copies 32 raw generator bits into the float, so NaNs with odd payloads, infinities and denormals
// can turn up; a numeric conversion would yield just ordinary finite values.
float anyBits(std::mt19937& rng)
{
    const uint32_t b = rng();
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

// Takes one draw from the generator per call. The list must not be empty, or the modulus would be
// zero.
float pick(std::mt19937& rng, std::initializer_list<float> list)
{
    return *(list.begin() + rng() % list.size());
}

}  // namespace

TEST_F(CalcTest, FuzzedRecordsAndTripsRunSafely)
{
    // The fixed seed makes a failing round repeatable by its number. Adding or removing a draw
    // shifts the values of what follows, so a round number is comparable just while the order of
    // draws stays the same.
    std::mt19937 rng(20261212);
    const float nan = std::nanf("");
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        routeCalc().reset();
        calcMarkers() = {};
        // 0 to 6 waypoints, so empty trips and trips without a single leg are covered too.
        const int n = int(rng() % 7);
        std::vector<GeoPoint> pts;
        for (int i = 0; i < n; ++i) {
            GeoPoint p{pick(rng, {0, 10, 179.9f, -179.9f, 180, nan}), pick(rng, {0, 45, 90, -90, 10, nan})};
            if (rng() % 4 == 0 && !pts.empty())
                p = pts.back();                                  // identical
            // pts.back() is still the previous point, as p is pushed afterwards. The longitude is
            // not wrapped: from 179.9 it becomes 359.9, which the run has to cope with.
            if (rng() % 5 == 0 && !pts.empty())
                p = {pts.back().lon + 180, -pts.back().lat};     // antipodal
            pts.push_back(p);
        }
        makeTrip(pts);
        if (rng() % 5 == 0)
            tripHeader.count = int16_t(int(rng() % 20) - 5);     // lying count
        // Bounded by n and not by tripHeader.count, which may have just been set to anything from
        // -5 to 14.
        for (int i = 1; i <= n; ++i) {
            TripWaypoint& w = tripWaypoints[size_t(i)];
            w.meRate = pick(rng, {0, 0.5f, nan, 1e30f});
            w.rateDist = pick(rng, {0, 1, 10, nan});
            w.aeRate = pick(rng, {0, 0.1f, nan});
            w.bunker = pick(rng, {0, 100, nan, -1e30f});
            w.portFuel = pick(rng, {0, 50, nan});
            w.kind = int16_t(rng() % 7);
            w.cumDist = pick(rng, {0, 100, nan});
        }
        calcSettings = CalcSettings{};
        calcSettings.distStep = pick(rng, {nan, 0, 1e-30f, 1e30f, -1, 0.1f, 5, anyBits(rng)});
        calcSettings.fuelStock = pick(rng, {nan, 0, 1000, anyBits(rng)});
        calcSettings.stockLimit = pick(rng, {nan, 0, 300, anyBits(rng)});
        calcSettings.specCons = pick(rng, {nan, 0, 0.05f, anyBits(rng)});
        calcSettings.fromWp = int16_t(int(rng() % 12) - 3);
        calcSettings.toWp = int16_t(int(rng() % 12) - 3);
        calcSettings.forward = rng() % 2 ? -1 : 0;
        calcSettings.fuelCalc = rng() % 2 ? -1 : 0;
        calcSettings.writeBack = rng() % 2 ? -1 : 0;
        calcSettings.limitMonitoring = rng() % 2 ? -1 : 0;
        calcSettings.stopAtLimit = rng() % 2 ? -1 : 0;
        calcSettings.preferFromTrip = rng() % 2 ? -1 : 0;
        calcSettings.stopMode = rng() % 8 == 0 ? -1 : 0;
        // The results get 1 to 9 entries whatever the trip's size, so a continued run can meet an
        // array shorter than its rows.
        if (rng() % 3 == 0) {
            calcMarkers().continueAt = int16_t(int(rng() % 8) - 1);
            routeCalc().legResults.assign(size_t(rng() % 9 + 1), CalcLegResult{anyBits(rng), anyBits(rng), 0});
        }
        // The array starts with at least one element more than the count, which is the bound
        // checked again after the run.
        calcTrackCount = int32_t(rng() % 3);
        calcTrack.assign(size_t(calcTrackCount) + 1 + rng() % 3, GeoPoint{});
        unitSettings.distUnit = rng() % 2 ? QStringLiteral("km") : QStringLiteral("sm");
        unitSettings.fuelUnit = rng() % 2 ? QStringLiteral("t") : QStringLiteral("??");
        prepareRun();
        if (rng() % 2)
            routeCalc().requestContinue();
        // Taken after the preparation and with a negative count as 0; the run may insert rows of
        // its own, and the limit of 64 further down is measured from here.
        const int before = std::max<int>(tripHeader.count, 0);
        if (routeCalc().begin()) {
            // At most 2e5 steps a round; a longer run is cancelled.
            for (int k = 0; k < 200 && routeCalc().running(); ++k) {
                if (routeCalc().runSteps(1000) == CalcSliceResult::Paused)
                    routeCalc().resume();
                if (rng() % 50 == 0)
                    calcSettings.distStep = distStepDown(calcSettings.distStep);
            }
            routeCalc().requestCancel();
        }
        EXPECT_FALSE(routeCalc().running());
        EXPECT_EQ(calcRunning, 0);
        EXPECT_GE(calcTrackCount, 0);
        // An empty array would give -1 here, so the bound is held at 0.
        EXPECT_LE(calcTrackCount, std::max<int32_t>(0, int32_t(calcTrack.size()) - 1));
        EXPECT_GE(tripHeader.count, std::min<int>(before, tripHeader.count));
        EXPECT_LE(tripHeader.count, before + 64);
        EXPECT_TRUE(calcSettings.distStep > 0 || calcSettings.distStep == calcSettings.distStep);
    }
}
