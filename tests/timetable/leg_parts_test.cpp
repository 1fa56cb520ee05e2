// The extended panel's entries: the sea part's speed and fuel follow a typed
// value, the whole leg's mean speed adds the parts' times, and a typed
// distance keeps the river part.
#include "timetable/leg_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace crv;

namespace {

// Fuel per mile v^2 / 1000 and its inverse.
const LegPartModel legPartsModel{[](float v) { return v * v / 1000.0f; },
                                 [](float perMile) { return std::sqrt(perMile * 1000.0f); }};

}  // namespace

TEST(LegParts, TypedValuesSetTheSeaPart)
{
    ScheduleLeg leg;
    leg.riverSpeed = 8;
    leg.seaSpeed = 10;
    leg.seaFuel = 1;
    leg.meanSpeed = 11;

    // 100 nm with 80 at sea: a whole-leg mean of 12 kn is 8.333 h; the river
    // takes 2.5 h, so the sea part runs 80 nm in 5.833 h.
    auto r = withPanelEntry(leg, 100, 80, LegPartField::WholeLegSpeed, 12, legPartsModel);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->seaSpeed, 80 / (100.0 / 12 - 2.5), 1e-4);
    EXPECT_NEAR(r->seaFuel, r->seaSpeed * r->seaSpeed / 1000 * 80, 1e-4);
    EXPECT_NEAR(wholeLegMeanSpeed(100, 80, 8, r->seaSpeed), 12, 1e-4);
    EXPECT_EQ(r->meanSpeed, 11);   // only the sea part changes

    r = withPanelEntry(leg, 100, 80, LegPartField::SeaSpeed, 16, legPartsModel);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->seaSpeed, 16);
    EXPECT_NEAR(r->seaFuel, 0.256 * 80, 1e-4);

    r = withPanelEntry(leg, 100, 80, LegPartField::SeaFuel, 20.48f, legPartsModel);   // 0.256 t/nm
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->seaFuel, 20.48f);
    EXPECT_NEAR(r->seaSpeed, 16, 1e-3);

    // Without a river speed the river runs at the sea speed: the mean is it.
    leg.riverSpeed = 0;
    r = withPanelEntry(leg, 100, 80, LegPartField::WholeLegSpeed, 12, legPartsModel);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->seaSpeed, 12);
}

TEST(LegParts, RefusesValuesThatGiveNoSeaPart)
{
    ScheduleLeg leg;
    leg.riverSpeed = 8;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float legDist, seaDist;
        LegPartField field;
        float v;
    } const cases[] = {
        {"sea speed 0", 100, 80, LegPartField::SeaSpeed, 0},
        {"sea fuel 0", 100, 80, LegPartField::SeaFuel, 0},
        {"whole-leg speed 0", 100, 80, LegPartField::WholeLegSpeed, 0},
        {"river needs all the time", 100, 80, LegPartField::WholeLegSpeed, 40},   // 2.5 h river, 2.5 h in all
        {"no sea part for the mean", 100, 0, LegPartField::WholeLegSpeed, 8},
        {"no sea part for the fuel", 100, 0, LegPartField::SeaFuel, 3},
        {"not a number", 100, 80, LegPartField::SeaSpeed, nan},
        {"sea part above the leg", 100, 120, LegPartField::SeaSpeed, 10},
        {"no distance", 0, 0, LegPartField::SeaSpeed, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(withPanelEntry(leg, c.legDist, c.seaDist, c.field, c.v, legPartsModel));
    }
}

TEST(LegParts, TypedDistanceKeepsTheRiverPart)
{
    EXPECT_FLOAT_EQ(seaDistForTypedDistance(100, 80, 150), 130);
    EXPECT_FLOAT_EQ(seaDistForTypedDistance(100, 80, 10), 0);     // never negative
    EXPECT_FLOAT_EQ(seaDistForTypedDistance(100, 100, 70), 70);   // all at sea
    EXPECT_FLOAT_EQ(seaDistForTypedDistance(100, 130, 70), 70);   // a damaged part counts as no river
    EXPECT_DOUBLE_EQ(wholeLegMeanSpeed(300, 200, 8, 16), 12);
    EXPECT_DOUBLE_EQ(wholeLegMeanSpeed(300, 200, 8, 0), 0);
}
