// The small rules of the calculation: step counts of a leg, the distance
// step keys, safe settings and range clamping, the track estimate and the
// rate lookup.
#include "routecalc/leg_stepper.h"
#include "routecalc_support.h"

using namespace crv;
using namespace rctest;

// stepCount returns the number of steps and hands back the length of the last one through its
// third argument. For 0.25 sm by 0.1 that is 3 steps, the last 0.05 long; where the leg divides
// evenly, as 0.2 by 0.1, the last step is a full one and no empty step follows.
TEST(LegSteps, CountAndLastStep)
{
    struct Case {
        double legSm, step;
        int64_t n;
        double last;
    } cases[] = {
        {0.25, 0.1, 3, 0.05},
        {0.2, 0.1, 2, 0.1},
        {1.0, 0.1, 10, 0.1},
        {0.05, 0.1, 1, 0.05},
        {3300, 0.1, 33000, 0.1},       // beyond 16 bits
        {0, 0.1, 0, 0},
        {5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.legSm << " sm by " << c.step);
        // Starts at a value no case expects, so the cases with zero steps also prove that the last
        // length is written.
        double last = -1;
        EXPECT_EQ(LegStepper::stepCount(c.legSm, c.step, last), c.n);
        EXPECT_NEAR(last, c.last, 1e-9);
    }
}

TEST(DistStepKeys, HomeAndEnd)
{
    // The increment follows the size of the step: 0.01 up to 0.1, 0.1 up to 1, then 1 up to 100.
    // On a boundary the direction decides: 1.0 goes down by 0.1 to 0.9, and 0.1 goes down by 0.01
    // to 0.09. At 100 and 0.01 the keys stay put.
    struct Case {
        float from;
        bool up;
        float want;
    } cases[] = {
        {0.07f, true, 0.08f}, {0.09f, true, 0.1f}, {0.1f, true, 0.2f}, {0.95f, true, 1.0f},
        {99.5f, true, 100.0f}, {100.0f, true, 100.0f}, {0.1f, false, 0.09f}, {0.2f, false, 0.1f},
        {1.0f, false, 0.9f}, {2.0f, false, 1.0f}, {0.01f, false, 0.01f},
        {1.5f, false, 1.0f},   // a step between 1 and 2 steps down to 1, not to nothing
        {std::nanf(""), true, 0.1f}, {std::nanf(""), false, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.up ? " Home" : " End"));
        EXPECT_FLOAT_EQ(c.up ? distStepUp(c.from) : distStepDown(c.from), c.want);
    }
}

TEST(CalcSettingsClamp, StepAmountsAndRange)
{
    // The range must keep at least one leg: 0-0 of 5 becomes 1-2, and 5-5, which has no row after
    // it, becomes 4-5. A step that is NaN, zero or negative becomes 0.1, while a positive one
    // outside the limits goes to the nearer limit, 0.001 or 100.
    struct Case {
        float step;
        int from, to, count;
        float wantStep;
        int wantFrom, wantTo;
    } cases[] = {
        {0.2f, 0, 0, 5, 0.2f, 1, 2},
        {0.2f, 3, 9, 5, 0.2f, 3, 5},
        {0.2f, 5, 5, 5, 0.2f, 4, 5},
        {std::nanf(""), 1, 5, 5, 0.1f, 1, 5},
        {0, 1, 5, 5, 0.1f, 1, 5},
        {-3, 1, 5, 5, 0.1f, 1, 5},
        {1e-30f, 1, 5, 5, 0.001f, 1, 5},
        {1e30f, 1, 5, 5, 100.0f, 1, 5},
        {std::numeric_limits<float>::infinity(), 1, 5, 5, 100.0f, 1, 5},
        {0.2f, -7, 30000, 5, 0.2f, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.from << "-" << c.to << " of " << c.count);
        calcSettings = CalcSettings{};
        calcSettings.distStep = c.step;
        calcSettings.fromWp = int16_t(c.from);
        calcSettings.toWp = int16_t(c.to);
        calcSettings.fuelStock = std::nanf("");
        calcSettings.stockLimit = std::nanf("");
        calcSettings.specCons = std::nanf("");
        clampCalcSettings(c.count);
        EXPECT_FLOAT_EQ(calcSettings.distStep, c.wantStep);
        EXPECT_EQ(calcSettings.fromWp, c.wantFrom);
        EXPECT_EQ(calcSettings.toWp, c.wantTo);
        EXPECT_EQ(calcSettings.fuelStock, 0);
        EXPECT_EQ(calcSettings.stockLimit, 0);
        EXPECT_EQ(calcSettings.specCons, 0);
    }
}

class HelperTest : public CalcTest {};

TEST_F(HelperTest, TrackEstimate)
{
    // Two waypoints on one position add 5; a leg of 1000 sm adds 105.
    const float thousandSm = float(1000.0 / 60.04246);   // degrees of latitude
    makeTrip({{0, 0}, {0, 0}, {0, thousandSm}, {std::nanf(""), 1}});
    // A leg counts one point per 10 sm, rounded down, plus 5, so two waypoints on one spot still
    // give 5.
    EXPECT_EQ(estimateTrackPoints(1, 2), 5);
    EXPECT_EQ(estimateTrackPoints(2, 3), 104 + 1);
    EXPECT_EQ(estimateTrackPoints(3, 4), 5);          // no number: no length
    EXPECT_EQ(estimateTrackPoints(3, 3), 0);
    // The range is cut to the trip's rows 1 to 4, so the three legs add up to 115.
    EXPECT_EQ(estimateTrackPoints(-5, 99), 5 + 105 + 5);
    // Antipodal waypoints have a length too.
    makeTrip({{0, 0}, {180, 0}});
    EXPECT_EQ(estimateTrackPoints(1, 2), int64_t(std::floor(oracleSm({0, 0}, {180, 0}) / 10)) + 5);
}

TEST_F(HelperTest, RateLookupSearchesTowardsWhereTheRunComesFrom)
{
    // getZusTpm takes the position by reference and leaves it where the search stopped. Forward it
    // looks down the rows, backward up: from 3 it finds 0.5 / 10 = 0.05 at row 2 going forward and
    // 0.2 at row 4 going backward. A search that finds nothing ends at 0 or 6 and gives the
    // setting's 0.03; position 99 is left as it is.
    makeTrip({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    calcSettings = CalcSettings{};
    calcSettings.specCons = 0.03f;
    calcSettings.preferFromTrip = -1;
    tripWaypoints[2].meRate = 0.5f;
    tripWaypoints[2].rateDist = 10;
    tripWaypoints[4].meRate = 0.2f;
    tripWaypoints[4].rateDist = 0;   // counts 1, no division by zero
    routeCalc().legResults.assign(6, CalcLegResult{});
    struct Case {
        bool forward;
        int pos;
        float want;
        int stoppedAt;
    } cases[] = {
        {true, 2, 0.05f, 2}, {true, 3, 0.05f, 2}, {true, 1, 0.03f, 0}, {false, 3, 0.2f, 4},
        {false, 5, 0.03f, 6}, {true, 4, 0.2f, 4}, {true, 0, 0.03f, 0}, {true, 99, 0.03f, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.forward ? "forward " : "backward ") << c.pos);
        calcSettings.forward = c.forward ? -1 : 0;
        int p = c.pos;
        EXPECT_FLOAT_EQ(getZusTpm(p), c.want);
        EXPECT_EQ(p, c.stoppedAt);
    }
    // A result entry comes first; without preferFromTrip the trip is not asked.
    routeCalc().legResults[3].specCons = 0.07f;
    calcSettings.forward = -1;
    int p = 3;
    EXPECT_FLOAT_EQ(getZusTpm(p), 0.07f);
    calcSettings.preferFromTrip = 0;
    // Row 2 holds a rate of 0.05 in the trip, so 0.03 shows that the trip was passed over.
    p = 2;
    EXPECT_FLOAT_EQ(getZusTpm(p), 0.03f);
    // Before any run sized the results every lookup gives the setting.
    routeCalc().legResults.assign(1, CalcLegResult{});
    calcSettings.preferFromTrip = 0;
    p = 3;
    EXPECT_FLOAT_EQ(getZusTpm(p), 0.03f);
}
