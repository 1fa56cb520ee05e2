// The propulsion model against figures worked out by hand (a short script
// in double precision, kept here as constants), and the working point's
// construction against the consumption per mile of the ship helpers.
#include "core/ship_helpers.h"
#include "ships/propulsion_model.h"
#include "ships/ship_diagram_painter.h"

#include <QElapsedTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace crv;

namespace {

ShipRecord tarvik()
{
    ShipRecord s;
    s.name = QStringLiteral("MS Tarvik");
    s.sfc = 160;
    s.maxPower = 21600;
    s.maxSpeed = 21;
    s.maxRpm = 120;
    s.maxDisplacement = 40000;
    return s;
}

// The delivered ship types with their working points.
struct Delivered {
    const char* name;
    float sfc, maxPower, maxSpeed, minPower, maxDisplacement, maxRpm, wpDisplacement, wpRpm, wpSpeed;
    // Fuel per nm: simple model, extended at resistance 0, +10 % and -10 %.
    double simple, extended0, extendedPlus10, extendedMinus10;
};

const Delivered kDelivered[] = {
    {"Feeder", 171, 12640, 20, 300, 30500, 127, 27000, 114, 18, 0.08831067, 0.0978063, 0.104831903, 0.0912575003},
    {"Panamax", 174, 9800, 15.5f, 200, 90000, 105, 88000, 95, 14, 0.0904044548, 0.0998243199, 0.107093316,
     0.0930499838},
    {"River", 215, 1600, 12, 100, 2600, 1800, 2300, 1500, 10, 0.0208131944, 0.0245458333, 0.0260296827,
     0.0231664084},
    {"Coaster", 195, 1800, 12.5f, 80, 5200, 750, 4800, 660, 11, 0.0221968826, 0.0250303418, 0.0267062416,
     0.0234722281},
};

ShipRecord shipOf(const Delivered& d)
{
    ShipRecord s;
    s.name = QString::fromLatin1(d.name);
    s.sfc = d.sfc;
    s.maxPower = d.maxPower;
    s.maxSpeed = d.maxSpeed;
    s.minPower = d.minPower;
    s.maxDisplacement = d.maxDisplacement;
    s.maxRpm = d.maxRpm;
    s.wpDisplacement = d.wpDisplacement;
    s.wpRpm = d.wpRpm;
    s.wpSpeed = d.wpSpeed;
    return s;
}

// The dialog's sequence while it loads: the working point handed in, then
// one drawing pass (not yet visible: the speed ray goes through the point).
WorkingPointPass construct(ShipRecord& ship, WorkingPointState& st, float resistance)
{
    float d = ship.wpDisplacement, n = ship.wpRpm, r = resistance, v = ship.wpSpeed;
    setWorkingPoint(st, ship, d, n, r, v, -1, 0);
    return constructWorkingPoint(st, ship, 40);
}

void expectRelative(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-4) << "expected " << expected;
}

}  // namespace

TEST(PropulsionModel, TickStepsAndTicksOfTheWorkedShips)
{
    struct Case {
        TickAxis axis;
        double maximum;
        double step;
        size_t count;
        double last;
    };
    const Case cases[] = {
        {TickAxis::Speed, 21, 5, 4, 20},          {TickAxis::Power, 21600, 2000, 10, 20000},
        {TickAxis::Displacement, 40000, 10000, 4, 40000}, {TickAxis::EngineSpeed, 120, 20, 6, 120},
        {TickAxis::Speed, 12, 2.5, 4, 10},        {TickAxis::Displacement, 300, 10, 30, 300},
        {TickAxis::EngineSpeed, 2000, 100, 20, 2000}, {TickAxis::Power, 3000, 500, 6, 3000},
        {TickAxis::Speed, 50, 10, 5, 50},         {TickAxis::EngineSpeed, 5, 1, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        EXPECT_EQ(tickStep(c.axis, c.maximum), c.step);
        const auto ticks = axisTicks(c.step, c.maximum);
        ASSERT_EQ(ticks.size(), c.count);
        EXPECT_DOUBLE_EQ(ticks.front(), c.step);
        EXPECT_DOUBLE_EQ(ticks.back(), c.last);
    }
}

TEST(PropulsionModel, HugeMaximaGiveFewTicksAndABoundedCurve)
{
    for (double maximum : {1e9, 1e12, 3e38}) {
        for (TickAxis a : {TickAxis::Speed, TickAxis::Power, TickAxis::Displacement, TickAxis::EngineSpeed}) {
            const auto ticks = axisTicks(tickStep(a, maximum), maximum);
            EXPECT_GE(ticks.size(), 1u);
            EXPECT_LE(ticks.size(), size_t(maxTicks));
        }
        EXPECT_LE(curveSpeeds(maximum).size(), 1001u);
    }
    EXPECT_EQ(curveSpeeds(21).size(), 211u);
    EXPECT_DOUBLE_EQ(curveSpeeds(21).back(), 21);
    EXPECT_TRUE(axisTicks(5, std::numeric_limits<double>::infinity()).empty());
}

TEST(PropulsionModel, AxisScalesAndTheRepairOfMaxima)
{
    ShipRecord s = tarvik();
    EXPECT_FLOAT_EQ(getAxisScale(s, DisplacementAxis), 0.025f);
    EXPECT_FLOAT_EQ(getAxisScale(s, EngineSpeedAxis), 1000.0f / 120);
    EXPECT_FLOAT_EQ(getAxisScale(s, SpeedAxis), 1000.0f / 21);
    EXPECT_FLOAT_EQ(getAxisScale(s, PowerAxis), 1500.0f / 21600);
    EXPECT_EQ(getAxisScale(s, 7), 0);
    EXPECT_FALSE(repairShipMaxima(s));

    // Every maximum not above 0 (negative ones too) or not a number.
    ShipRecord bad;
    bad.maxPower = -5;
    bad.maxSpeed = 0;
    bad.maxRpm = std::numeric_limits<float>::quiet_NaN();
    bad.maxDisplacement = -std::numeric_limits<float>::infinity();
    EXPECT_TRUE(repairShipMaxima(bad));
    EXPECT_EQ(bad.maxPower, 21600);
    EXPECT_EQ(bad.maxSpeed, 21);
    EXPECT_EQ(bad.maxRpm, 120);
    EXPECT_EQ(bad.maxDisplacement, 40000);
}

TEST(PropulsionModel, PowerLawAtItsCornerCases)
{
    ShipRecord s = tarvik();
    s.minPower = 1200;
    // Slider 0: exponent 2, base maxSpeed, P(maxSpeed) = maxPower.
    EXPECT_NEAR(getPowerAtSpeed(s, 0, 20000, 21), 1500, 1e-3);
    // Slider 100 at full displacement: exponent 4, maxPower at half speed.
    EXPECT_NEAR(getPowerAtSpeed(s, 100, 40000, 10.5), 1500, 1e-3);
    // Speed 0: the minimum power.
    EXPECT_NEAR(getPowerAtSpeed(s, 50, 30000, 0), 1200 * 1500.0 / 21600, 1e-4);
    // Slider 0 at 10.5 kn: (21600 - 1200) / 4 + 1200 = 6300 kW.
    EXPECT_NEAR(getPowerAtSpeed(s, 0, 1, 10.5), 6300 * 1500.0 / 21600, 1e-3);
}

// The simple diagram's read-out and the consumption per mile take the one
// law the fuel table computes with: a ship of 21600 kW at 20 kn with a
// minimum of 1600 kW and 200 g/kWh at 10 kn, figured by hand: 4100 kW,
// 4100 x 200 / 10^6 / 10 = 0.082 t per mile.
TEST(PropulsionModel, TheSimpleReadOutIsTheShipsOneLaw)
{
    ShipRecord s;
    s.maxPower = 21600;
    s.minPower = 1600;
    s.maxSpeed = 20;
    s.sfc = 200;
    EXPECT_NEAR(simplePower(s, 10), 4100, 1e-9);
    EXPECT_NEAR(mainEnginePower(s, 10), 4100, 1e-9);
    EXPECT_NEAR(simplePower(s, 20), 21600, 1e-9);
    EXPECT_NEAR(consumptionPerMile(s, 10, false), 0.082, 1e-7);
}

TEST(PropulsionModel, WorkingPointHandedInIsCorrectedInTheCallersVariables)
{
    ShipRecord s = tarvik();
    WorkingPointState st;
    float d = 0, n = 0, r = 250, v = 0;
    setWorkingPoint(st, s, d, n, r, v, 4, 123.5f);
    EXPECT_EQ(d, 20000);
    EXPECT_EQ(n, 60);
    EXPECT_EQ(r, 100);
    EXPECT_EQ(v, 10.5f);
    EXPECT_EQ(st.targetLeg, 4);
    EXPECT_EQ(st.legDistance, 123.5f);
    EXPECT_NEAR(st.handles[EngineSpeedHandle].pos, 500, 1e-3);
    EXPECT_NEAR(st.handles[SpeedHandle].pos, 500, 1e-3);
    EXPECT_NEAR(st.handles[DisplacementHandle].pos, -500, 1e-3);
    EXPECT_NEAR(st.handles[PowerHandle].pos, -375, 1e-3);
    EXPECT_EQ(st.resistSlider, -100);

    r = -250;
    setWorkingPoint(st, s, d, n, r, v, -1, 0);
    EXPECT_EQ(r, -100);
    EXPECT_EQ(st.resistSlider, 100);

    // Not a number counts as not above 0; above a maximum comes down to it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    d = nan, n = 1e9f, r = nan, v = 300;
    setWorkingPoint(st, s, d, n, r, v, -1, 0);
    EXPECT_EQ(d, 20000);
    EXPECT_EQ(n, 120);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(v, 21);
    EXPECT_NEAR(st.handles[EngineSpeedHandle].pos, 1000, 1e-3);
}

TEST(PropulsionModel, DeliveredTypesFuelPerMileSimpleAndExtended)
{
    for (const Delivered& d : kDelivered) {
        SCOPED_TRACE(d.name);
        ShipRecord s = shipOf(d);
        expectRelative(consumptionPerMile(s, d.wpSpeed, false), d.simple);

        // The simple model's read-out: the cubic law at the working speed.
        {
            ShipRecord simple = shipOf(d);
            WorkingPointState st;
            st.marginX = 0.08f;
            float dd = simple.wpDisplacement, n = simple.wpRpm, r = 0, v = simple.wpSpeed;
            setWorkingPoint(st, simple, dd, n, r, v, -1, 0);
            placeSimpleMarker(st, simple, 460, 480);
            expectRelative(st.fuelPerNm, d.simple);
        }
        const double expected[3] = {d.extended0, d.extendedPlus10, d.extendedMinus10};
        const float resistance[3] = {0, 10, -10};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(resistance[i]);
            ShipRecord e = shipOf(d);
            WorkingPointState st;
            const WorkingPointPass p = construct(e, st, resistance[i]);
            EXPECT_TRUE(p.fuelValid);
            expectRelative(p.fuelPerNm, expected[i]);
            expectRelative(st.fuelPerNm, expected[i]);
            EXPECT_EQ(p.corrected, resistance[i] != 0);
            if (resistance[i] != 0) {
                EXPECT_EQ(p.boxGreen, resistance[i] < 0);
            }
            // The working point went into the ship.
            EXPECT_NEAR(e.wpSpeed, d.wpSpeed, 1e-3);
            EXPECT_EQ(e.wpResistance, resistance[i]);
        }
    }
}

TEST(PropulsionModel, ExtendedFuelPerMileEqualsTheConsumptionPerMileOverAGrid)
{
    ShipRecord base = tarvik();
    base.minPower = 800;
    for (int exponent : {0, 40, 100}) {
        for (float disp : {4000.0f, 20000.0f, 40000.0f}) {
            for (float rpm : {12.0f, 60.0f, 119.0f}) {
                for (float speed : {2.0f, 10.5f, 20.0f}) {
                    for (float res : {-60.0f, -10.0f, 0.0f, 10.0f, 60.0f}) {
                        ShipRecord s = base;
                        s.powerExponent = float(exponent);
                        s.wpDisplacement = disp;
                        s.wpRpm = rpm;
                        s.wpSpeed = speed;
                        WorkingPointState st;
                        st.exponentSlider = exponent;
                        const WorkingPointPass p = construct(s, st, res);
                        const float other = consumptionPerMile(s, s.wpSpeed, true);
                        SCOPED_TRACE(QStringLiteral("exp %1 D %2 n %3 v %4 R %5")
                                         .arg(exponent).arg(disp).arg(rpm).arg(speed).arg(res).toStdString());
                        // A working point whose tilted level would leave the
                        // diagram is moved; the other path knows nothing of it.
                        if (p.raises == 0 && other > 0)
                            expectRelative(p.fuelPerNm, other);
                    }
                }
            }
        }
    }
}

TEST(PropulsionModel, ResistanceBoxAndTheFloorRaise)
{
    ShipRecord s = tarvik();
    WorkingPointState st;
    // Engine speed near its maximum and full displacement: with much more
    // resistance the tilted level would leave the diagram; the slider is
    // raised step by step until it fits.
    float d = 40000, n = 119, r = 80, v = 15;
    setWorkingPoint(st, s, d, n, r, v, -1, 0);
    const WorkingPointPass p = constructWorkingPoint(st, s, 40);
    EXPECT_GT(p.raises, 0);
    EXPECT_GT(st.resistSlider, -80);
    EXPECT_LE(p.box[1].y(), 1000.0 + 1e-3);
    EXPECT_EQ(st.resistFloorActive, 0);
    EXPECT_EQ(s.wpResistance, float(-st.resistSlider));
    EXPECT_EQ(st.lastResist, float(st.resistSlider));

    // A displacement beyond the maximum (a drag cannot give it, a corrupt
    // state might): the raise stops at the slider's end.
    WorkingPointState over;
    d = 40000, n = 120, r = 0, v = 15;
    setWorkingPoint(over, s, d, n, r, v, -1, 0);
    over.workDisplacement = 4e6f;
    over.resistSlider = 1;
    over.lastResist = 1;
    const WorkingPointPass q = constructWorkingPoint(over, s, 40);
    EXPECT_EQ(over.resistSlider, 100);
    EXPECT_EQ(q.raises, 99);
    EXPECT_TRUE(std::isfinite(q.fuelPerNm));

    // A slider value put there without its handler (lastResist still 0):
    // the first raise is refused and the slider goes back to 0.
    WorkingPointState snap = st;
    snap.resistSlider = -80;
    snap.lastResist = 0;
    constructWorkingPoint(snap, s, 40);
    EXPECT_EQ(snap.resistSlider, 0);

    // The slider floor: while a drawing raises it, a lower value is refused.
    WorkingPointState f;
    f.lastResist = 5;
    f.resistFloorActive = 1;
    EXPECT_FALSE(acceptResistSlider(f, 3));
    EXPECT_EQ(f.lastResist, 5);
    EXPECT_TRUE(acceptResistSlider(f, 7));
    f.resistFloorActive = 0;
    EXPECT_TRUE(acceptResistSlider(f, -20));
    EXPECT_EQ(f.lastResist, -20);
}

TEST(PropulsionModel, SpeedFollowsTheKeptRayOnceVisible)
{
    ShipRecord s = tarvik();
    WorkingPointState st;
    float d = 20000, n = 60, r = 0, v = 10.5f;
    setWorkingPoint(st, s, d, n, r, v, -1, 0);
    constructWorkingPoint(st, s, 40);
    st.visible = true;
    // Engine speed up by half: the speed on the ray goes up by half too.
    st.handles[EngineSpeedHandle].pos = 750;
    constructWorkingPoint(st, s, 40);
    EXPECT_NEAR(st.handles[SpeedHandle].pos, 750, 1e-2);
    // Past the end of the speed axis the handle stops at 1000 while the
    // horizontal line runs on.
    st.handles[EngineSpeedHandle].pos = 1000;
    st.handles[SpeedHandle].pos = 900;
    st.guideLines[1] = DiagramLine{0, 500, 0, 200};  // a flat ray
    const WorkingPointPass p = constructWorkingPoint(st, s, 40);
    EXPECT_EQ(st.handles[SpeedHandle].pos, 1000);
    EXPECT_GT(p.workLines[1].x2, 1000);

    // A displacement drag with the speed-change slider at 50: 10 units per
    // pass against the displacement's move.
    WorkingPointState dr;
    setWorkingPoint(dr, s, d, n, r, v, -1, 0);
    constructWorkingPoint(dr, s, 40);
    dr.visible = true;
    dr.speedChangeSlider = 50;
    dr.handles[DisplacementHandle].dragging = true;
    const float before = dr.handles[SpeedHandle].pos;
    dr.handles[DisplacementHandle].pos += 100;  // towards the origin
    dr.workDisplacement = -dr.handles[DisplacementHandle].pos / getAxisScale(s, DisplacementAxis);
    constructWorkingPoint(dr, s, 40);
    EXPECT_NEAR(dr.handles[SpeedHandle].pos, before + 10, 1e-3);
}

TEST(PropulsionModel, RandomShipsAndWorkingPointsStayFiniteAndBounded)
{
    std::mt19937 rng(2512);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto figure = [&]() -> float {
        switch (rng() % 8) {
        case 0: return nan;
        case 1: return -float(std::pow(10.0, double(rng() % 13)));
        case 2: return 0;
        default: return float(std::pow(10.0, -6.0 + double(rng() % 1800) / 100.0));
        }
    };
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 3000; ++i) {
        ShipRecord s;
        s.sfc = figure();
        s.maxPower = figure();
        s.minPower = figure();
        s.maxSpeed = figure();
        s.maxRpm = figure();
        s.maxDisplacement = figure();
        s.powerExponent = float(rng() % 101);
        s.speedChange = float(int(rng() % 101) - 50);
        WorkingPointState st;
        float d = figure(), n = figure(), r = float(int(rng() % 401) - 200), v = figure();
        setWorkingPoint(st, s, d, n, r, v, -1, 0);
        for (int pass = 0; pass < 3; ++pass) {
            st.visible = pass > 0;
            if (pass == 2)
                st.handles[EngineSpeedHandle].pos = float(rng() % 1001);
            const WorkingPointPass p = constructWorkingPoint(st, s, 40);
            ASSERT_TRUE(std::isfinite(st.fuelPerNm));
            ASSERT_GE(st.fuelPerNm, 0);
            EXPECT_EQ(p.fuelValid || st.fuelPerNm == 0, true);
            EXPECT_GE(st.handles[SpeedHandle].pos, 0);
            EXPECT_LE(st.handles[SpeedHandle].pos, 1000);
            EXPECT_GE(st.handles[PowerHandle].pos, -1500);
            EXPECT_LE(st.handles[PowerHandle].pos, 0);
            EXPECT_GE(st.handles[EngineSpeedHandle].pos, 0);
            EXPECT_LE(st.handles[EngineSpeedHandle].pos, 1000);
            EXPECT_GE(st.handles[DisplacementHandle].pos, -1000);
            EXPECT_LE(st.handles[DisplacementHandle].pos, 0);
        }
        placeSimpleMarker(st, s, 460, 480);
        ASSERT_TRUE(std::isfinite(st.fuelPerNm));
        for (TickAxis a : {TickAxis::Speed, TickAxis::Power, TickAxis::Displacement, TickAxis::EngineSpeed})
            EXPECT_LE(axisTicks(tickStep(a, s.maxSpeed), s.maxSpeed).size(), size_t(maxTicks));
    }
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(PropulsionModel, LabelsKeepFractionsAndSmallShipsGetPowerLines)
{
    struct Case {
        double value;
        const char* label;
    };
    // Power and displacement labels in thousands: 500 kW is 0.5 MW, 300 t
    // is 0.3 thousand t.
    const Case cases[] = {{500 / 1000.0, "0.5"}, {1000 / 1000.0, "1"},  {1500 / 1000.0, "1.5"},
                          {2.5, "2.5"},         {10 / 1000.0, "0.01"}, {20000 / 1000.0, "20"}};
    for (const Case& c : cases)
        EXPECT_EQ(tickLabel(c.value).replace(QLatin1Char(','), QLatin1Char('.')), QString::fromLatin1(c.label));
    EXPECT_EQ(simplePowerStep(21600), 5000);
    EXPECT_EQ(simplePowerStep(1800), 500);
    EXPECT_EQ(axisTicks(simplePowerStep(1600), 1600).size(), 3u);
}
