// The timetable built from the trip: distances against GeographicLib, the
// time-additive mean speeds, the date line, river and sea parts, the
// template and the build's messages.
#include "core/geo/date_line.h"
#include "core/geo/great_circle.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "testsupport.h"
#include "timetable/timetable_build.h"
#include "timetable_test_support.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Degrees of arc of `sm` sea miles on the program's sphere.
float degreesOf(double sm) { return float(sm / (seaMilesPerRadian() * M_PI / 180.0)); }

TripWaypoint wp(float lon, float lat, int16_t kind, float speed = 0, const char* name = "", const char* shift = "")
{
    TripWaypoint w;
    w.lon = lon;
    w.lat = lat;
    w.kind = kind;
    w.speed = speed;
    w.name = QString::fromLatin1(name);
    w.setTimeShift(QString::fromLatin1(shift));
    return w;
}

std::vector<ScheduleLeg> build(std::vector<TripWaypoint> w, const ScheduleLeg* defaults = nullptr,
                               bool preCalc = false)
{
    w.insert(w.begin(), TripWaypoint{});
    TimetableBuildInput in;
    in.waypoints = &w;
    in.count = int(w.size()) - 1;
    in.defaults = defaults;
    in.fuelPreCalculation = preCalc;
    return buildTimetableLegs(in);
}

}  // namespace

TEST(TimetableBuild, TwoPortsGiveTheGreatCircleDistanceAndTheSpeed)
{
    const auto legs = build({wp(-9.97f, 53.55f, 1, 12, "Hamburg"), wp(4.4f, 51.9f, 1, 0, "Rotterdam")});
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[1].legDist, 0.f);
    EXPECT_EQ(legs[1].seaDist, 0.f);
    EXPECT_EQ(legs[1].meanSpeed, 12.f);
    EXPECT_EQ(legs[1].tripSpeed, 12.f);
    EXPECT_EQ(legs[2].portName, QStringLiteral("Rotterdam"));
    double metres = 0;
    GeographicLib::Geodesic(6371000, 0).Inverse(53.55, 9.97, 51.9, -4.4, metres);
    EXPECT_NEAR(legs[2].legDist, metres / 1852, metres / 1852 * 1e-4);
    EXPECT_FLOAT_EQ(legs[2].seaDist, legs[2].legDist);
}

TEST(TimetableBuild, MeanSpeedsAddTimesNotDistances)
{
    const float a = degreesOf(100), b = degreesOf(400);
    // 100 sm at 10 kn then 300 sm at 20 kn: 400 sm in 25 h.
    auto legs = build({wp(0, 0, 1, 10), wp(a, 0, 0, 20), wp(b, 0, 1)});
    EXPECT_NEAR(legs[1].meanSpeed, 16.0, 1e-3);
    EXPECT_NEAR(legs[1].seaSpeed, 16.0, 1e-3);
    EXPECT_NEAR(legs[2].legDist, 400.0, 1e-2);
    // A speed given only at the second waypoint: the stretch before it goes
    // with the speed in effect at the arrival port.
    legs = build({wp(0, 0, 1, 0), wp(a, 0, 0, 20), wp(b, 0, 1)});
    EXPECT_NEAR(legs[1].meanSpeed, 20.0, 1e-3);
    EXPECT_NEAR(legs[1].seaSpeed, 20.0, 1e-3);
    // Warning and dead points take no part.
    legs = build({wp(0, 0, 1, 10), wp(50, 40, 3, 99), wp(a, 0, 0, 20), wp(60, 60, 4), wp(b, 0, 1)});
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_NEAR(legs[1].meanSpeed, 16.0, 1e-3);
    EXPECT_NEAR(legs[2].legDist, 400.0, 1e-2);
    // More speed changes in a leg than any fixed table would hold.
    std::vector<TripWaypoint> many{wp(0, 0, 1, 10)};
    for (int k = 1; k <= 1500; ++k)
        many.push_back(wp(degreesOf(k), 0, 0, k % 2 ? 20.f : 10.f));
    many.push_back(wp(degreesOf(1501), 0, 1));
    legs = build(many);
    EXPECT_NEAR(legs[1].meanSpeed, 1501.0 / (751 * 0.1 + 750 * 0.05), 2e-2);
}

TEST(TimetableBuild, RiverAndSeaParts)
{
    const float s = degreesOf(10);
    // port - fairway - fairway - sea - port: three river segments, one sea.
    const auto legs = build({wp(0, 0, 1, 5), wp(s, 0, 5), wp(2 * s, 0, 5, 8), wp(3 * s, 0, 0, 16), wp(4 * s, 0, 1)});
    EXPECT_NEAR(legs[2].legDist, 40, 1e-3);
    EXPECT_NEAR(legs[2].seaDist, 10, 1e-3);
    EXPECT_NEAR(legs[1].riverSpeed, 30.0 / (10.0 / 5 + 10.0 / 5 + 10.0 / 8), 1e-3);
    EXPECT_NEAR(legs[1].seaSpeed, 16, 1e-3);
}

TEST(TimetableBuild, WhatLiesBeforeTheFirstPortBelongsToNoLeg)
{
    const float s = degreesOf(10);
    // A fairway point before the first port: its river segment is in no
    // leg, and the legs are those of the trip from the first port.
    const auto from = build({wp(0, 0, 1, 10), wp(s, 0, 5, 8), wp(2 * s, 0, 1, 12), wp(3 * s, 0, 0), wp(4 * s, 0, 1)});
    const auto before =
        build({wp(-s, 0, 5, 10), wp(0, 0, 1, 10), wp(s, 0, 5, 8), wp(2 * s, 0, 1, 12), wp(3 * s, 0, 0), wp(4 * s, 0, 1)});
    ASSERT_EQ(from.size(), 4u);
    ASSERT_EQ(before.size(), 4u);
    for (size_t i = 1; i < from.size(); ++i)
        EXPECT_EQ(before[i], from[i]) << "leg " << i;
    EXPECT_NEAR(from[1].riverSpeed, 20.0 / (10.0 / 10 + 10.0 / 8), 1e-3);
}

TEST(TimetableBuild, FuelGoesIntoRiverAndSeaOnlyWithThePreCalculation)
{
    const float s = degreesOf(10);
    std::vector<TripWaypoint> w{wp(0, 0, 1, 10), wp(s, 0, 0), wp(2 * s, 0, 1)};
    w[1].meFuel = 1;
    w[2].meFuel = 3;
    const auto with = build(w, nullptr, true);
    EXPECT_NEAR(with[1].seaFuel, 3, 1e-5);
    EXPECT_NEAR(with[1].seaFuelPerNm, 0.15, 1e-5);
    const auto without = build(w, nullptr, false);
    EXPECT_EQ(without[1].seaFuel, 0.f);
    EXPECT_EQ(without[1].seaFuelPerNm, 0.f);
}

TEST(TimetableBuild, DateLineCrossings)
{
    // Westbound at 20 N from 170 W to 170 E: a negative distance near half the leg.
    auto legs = build({wp(170, 20, 1, 12), wp(-170, 20, 1)});
    const float length = legs[2].legDist;
    EXPECT_LT(legs[1].dateLineDist, 0);
    EXPECT_NEAR(-legs[1].dateLineDist, length / 2, 2.0);
    // Eastbound, with a waypoint before the crossing: the distance counts from the port.
    legs = build({wp(-165, 20, 1, 12), wp(-172, 20, 0), wp(175, 20, 1)});
    EXPECT_GT(legs[1].dateLineDist, 0);
    EXPECT_NEAR(legs[1].dateLineDist, getDistance(-165, 20, -172, 20) + getDistance(-172, 20, -180, 20), 2.0);
    // Across and back: no crossing.
    legs = build({wp(175, 20, 1, 12), wp(-175, 20, 0), wp(175, 21, 1)});
    EXPECT_EQ(legs[1].dateLineDist, 0);
    // Far from the date line: none.
    legs = build({wp(10, 20, 1, 12), wp(20, 20, 1)});
    EXPECT_EQ(legs[1].dateLineDist, 0);
}

TEST(TimetableBuild, TimeShiftsTakeAnyDecimalMark)
{
    for (const char* shift : {"5,5", "5;5", "5.5", " 5.5"}) {
        SCOPED_TRACE(shift);
        const auto legs = build({wp(0, 0, 1, 12, "A", shift), wp(1, 0, 1)});
        EXPECT_EQ(legs[1].timeShift, 5.5f);
    }
}

TEST(TimetableBuild, TheTemplateAppliesOnlyWithItsSwitchAtOne)
{
    ScheduleLeg t;
    t.depHour = 8;
    t.arrMinute = 30;
    t.option = QStringLiteral("ca.");
    t.arrivalMode = -1;
    t.meanSpeed = 0;
    t.dateLineDist = 1;
    auto legs = build({wp(0, 0, 1, 12), wp(1, 0, 1)}, &t);
    EXPECT_EQ(legs[1].depHour, 8);
    EXPECT_EQ(legs[2].arrMinute, 30);
    EXPECT_EQ(legs[1].option, QStringLiteral("ca."));
    EXPECT_EQ(legs[1].meanSpeed, 12.f);   // a template speed of 0 keeps the trip's
    t.meanSpeed = 9;
    legs = build({wp(0, 0, 1, 12), wp(1, 0, 1)}, &t);
    EXPECT_EQ(legs[1].meanSpeed, 9.f);
    EXPECT_EQ(legs[1].tripSpeed, 12.f);
    t.dateLineDist = -1;
    legs = build({wp(0, 0, 1, 12), wp(1, 0, 1)}, &t);
    EXPECT_EQ(legs[1].depHour, 0);
}

TEST(TimetableBuild, TheCommandsMessages)
{
    const timetabletest::ProgramFolder folder;
    tripHeader.count = 1;
    tripWaypoints = {TripWaypoint{}, wp(0, 0, 1)};
    EXPECT_FALSE(buildTimetable());
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(crvtest::script().calls()[0].title, resText(1437));

    crvtest::script().clear();
    tripHeader.count = 3;
    tripHeader.modified = false;
    tripWaypoints = {TripWaypoint{}, wp(0, 0, 0, 12), wp(1, 0, 0), wp(2, 0, 0)};
    EXPECT_FALSE(buildTimetable());
    EXPECT_EQ(tripWaypoints[1].kind, DestinationPoint);   // the first waypoint became a port
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);

    // No speed at the first waypoint: the warning; stopping there builds nothing.
    crvtest::script().clear();
    tripWaypoints = {TripWaypoint{}, wp(0, 0, 1, 0), wp(1, 0, 0), wp(2, 0, 1)};
    crvtest::script().push(1);
    EXPECT_FALSE(buildTimetable());
    crvtest::script().push(0);
    ASSERT_TRUE(buildTimetable());
    EXPECT_EQ(timetableHeader.count, 2);
    EXPECT_EQ(timetableLegs.size(), 12u);
}
