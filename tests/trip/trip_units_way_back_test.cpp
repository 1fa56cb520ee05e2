// The trip files of the collection of reader faults (tests/data/reader-faults,
// copied from the review's collection), each taken into every other set of
// units and back, as the options' "Umrechnen" does: a conversion is refused
// with the trip as it was, or taken so that the way back is taken too, each
// plain figure coming back within one float step.
#include "core/failure.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/units.h"
#include "trip/trip_text_format.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "testsupport.h"

using namespace crv;

namespace {

// Counts the representable floats between two values. The bits of a non-negative float, read as an
// integer, already rise with its value; those of a negative one fall, so they are mirrored to lie
// below 0. Both zeros get the key 0, and the smallest negative float gets -1. The keys are 64 bits
// wide so that the difference of two far-apart values cannot overflow.
int64_t floatStepsApart(float a, float b)
{
    const auto key = [](float v) {
        int32_t i;
        std::memcpy(&i, &v, sizeof i);
        return i < 0 ? int64_t(INT32_MIN) - i : int64_t(i);
    };
    return std::llabs(key(a) - key(b));
}

// Sets the units that convertTripUnits converts to; the units it converts from are the ones named
// in the trip header.
void showUnits(const QString& fuel, const QString& speed, const QString& dist, float density)
{
    unitSettings.fuelUnit = fuel;
    unitSettings.speedUnit = speed;
    unitSettings.distUnit = dist;
    unitSettings.density = density;
}

}  // namespace

TEST(TripUnitsWayBack, EveryCollectedTripComesBackOrIsRefused)
{
    const QStringList files =
        QDir(crvtest::dataPath(QStringLiteral("reader-faults"))).entryList({QStringLiteral("*.trp")}, QDir::Files);
    // A missing or empty folder would give an empty list, and the loop would then check nothing.
    ASSERT_GE(files.size(), 9);
    int taken = 0, refused = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const ParsedTrip p = parseTripText(crvtest::readerFaultFile(name), DocumentHeader{}, name);
        // 4 fuel, 2 speed and 3 distance units make 24 targets for each file. The parsed trip is
        // copied afresh for each of them, so no conversion builds on the rounding of the one
        // before.
        for (const char* fuel : {"t", "kg", "m3", "l"}) {
            for (const char* speed : {"kn", "km/h"}) {
                for (const char* dist : {"sm", "nm", "km"}) {
                    SCOPED_TRACE(std::string(fuel) + " " + speed + " " + dist);
                    tripHeader = p.header;
                    tripWaypoints = p.waypoints;
                    calcSettings = CalcSettings{};
                    calcSettings.fuelStock = p.fuelStock;
                    calcSettings.stockLimit = p.stockLimit;
                    calcSettings.specCons = p.specCons;
                    const std::vector<TripWaypoint> before = tripWaypoints;
                    const CalcSettings settingsBefore = calcSettings;
                    showUnits(QString::fromLatin1(fuel), QString::fromLatin1(speed), QString::fromLatin1(dist),
                              p.header.density);
                    try {
                        convertTripUnits(1);
                    } catch (const Failure&) {
                        // A refusal must not leave some figures converted and others not, so both
                        // the waypoints and the settings are compared exactly.
                        ASSERT_TRUE(tripWaypoints == before);
                        ASSERT_TRUE(calcSettings == settingsBefore);
                        ++refused;
                        continue;
                    }
                    ++taken;
                    // The figures are now in the new units, and the header has to say so before
                    // the second call, or the way back would start from the wrong units.
                    tripHeader.fuelUnit = unitSettings.fuelUnit;
                    tripHeader.speedUnit = unitSettings.speedUnit;
                    tripHeader.distUnit = unitSettings.distUnit;
                    showUnits(p.header.fuelUnit, p.header.speedUnit, p.header.distUnit, p.header.density);
                    try {
                        convertTripUnits(1);
                    } catch (const Failure& f) {
                        ADD_FAILURE() << "taken, but refused on the way back: " << f.text().toStdString();
                        continue;
                    }
                    // These are the figures required to come back, compared through member
                    // pointers. One step is allowed because each conversion rounds to float.
                    for (auto m : {&TripWaypoint::cumDist, &TripWaypoint::portDist, &TripWaypoint::speed,
                                   &TripWaypoint::fuelUsed, &TripWaypoint::fuelStock, &TripWaypoint::bunker,
                                   &TripWaypoint::portFuel, &TripWaypoint::aeFuel, &TripWaypoint::meFuel,
                                   &TripWaypoint::aeRate})
                        for (int i = 1; i <= p.header.count; ++i)
                            EXPECT_LE(floatStepsApart(tripWaypoints[size_t(i)].*m, before[size_t(i)].*m), 1)
                                << "waypoint " << i << ": " << before[size_t(i)].*m << " came back as "
                                << tripWaypoints[size_t(i)].*m;
                    EXPECT_LE(floatStepsApart(calcSettings.fuelStock, settingsBefore.fuelStock), 1);
                    EXPECT_LE(floatStepsApart(calcSettings.stockLimit, settingsBefore.stockLimit), 1);
                }
            }
        }
    }
    // Both outcomes occur: the collection holds figures that cannot go
    // everywhere, and others that can.
    EXPECT_GT(taken, 20);
    // The two totals run over all files and targets. Without these bounds, a conversion that
    // refused everything, or one that refused nothing, could still pass the loop.
    EXPECT_GT(refused, 20);
}
