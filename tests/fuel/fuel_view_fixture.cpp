/*
 * Builds a repeatable voyage from fixed formulas and computes its fuel rows with the program's own
 * computation, so tests work on figures that agree with the legs. The result is a plain value
 * until installFuelVoyage copies it into the global timetable and fuel records. That has to happen
 * before a window is loaded or rebuilt from them. Legs, cells and rows count from 1.
 */
#include "fuel_view_fixture.h"

#include "core/settings_state.h"
#include "core/ship_record.h"
#include "core/vb_dates.h"
#include "fuel/fuel_computation.h"
#include "timetable/timetable_shift.h"

namespace crvtest {

using namespace crv;

FuelVoyage fuelVoyage(int n, QDate start)
{
    FuelVoyage v;
    v.count = n;
    v.legs.assign(size_t(n) + 1, ScheduleLeg{});
    double t = dateSerial(start.year(), start.month(), start.day()) + timeSerial(8, 0, 0);
    for (int k = 1; k <= n; ++k) {
        ScheduleLeg& l = v.legs[size_t(k)];
        l.portName = QStringLiteral("Port %1").arg(k);
        // Ports 3, 6 and so on get a negative half-hour shift, the others one hour.
        l.timeShift = k % 3 == 0 ? -5.5f : 1.0f;
        l.legDist = k > 1 ? float(300 + 10 * k) : 0.0f;
        // Leg k holds the departure from port k and the arrival at the next port, so the last port
        // keeps only its name, shift and distance.
        if (k == n)
            break;
        setLegDeparture(l, t);
        l.depWait = k % 2 ? 1.0f : 0.5f;
        l.arrWait = k % 2 ? 0.25f : 2.0f;
        l.sailHours = 36.0f;
        l.meanSpeed = 14.0f + float(k % 4);
        l.depUT = k % 2;
        // Times are in days: 1.5 is the 36 sailing hours. Leaving on 1 March at 08:00 gives
        // arrival on 2 March at 20:00 and the next departure on 3 March at 08:00.
        const double arrival = t + 1.5;
        setLegArrival(l, arrival);
        t = arrival + 0.5;   // 12 h in port
    }
    v.generator.power = 400;
    v.generator.seaPower = 300;
    v.generator.reeferPower = 2;
    v.generator.efficiency = 0.9f;
    v.generator.specificConsumption = 200e-6f;
    v.generator.preRunHours = 1;
    v.generator.postRunHours = 0.5f;
    v.generator.extraValue = 1000;
    v.boiler.fuelRate = 0.5f;
    v.boiler.preRunHours = 2;
    v.boiler.postRunHours = 1;

    FuelCalculationInput in;
    in.legs = v.legs;
    in.count = n;
    in.ship.maxPower = 20000;
    in.ship.maxSpeed = 20;
    in.ship.sfc = 200;
    in.ship.cylOilFeed = 1;
    in.generator = v.generator;
    in.boiler = v.boiler;
    in.cells.assign(size_t(n) + 1, ReeferCells{});
    for (int k = 1; k < n; ++k)
        in.cells[size_t(k)] = ReeferCells{QString::number(10 * k), QStringLiteral("5")};
    v.rows = computeFuelRows(in);
    return v;
}

void installFuelVoyage(const FuelVoyage& v)
{
    timetableLegs = v.legs;
    // The record's count is 16 bits wide, so the voyage must stay below 32768 ports.
    timetableHeader.count = int16_t(v.count);
    timetableHeader.title = QStringLiteral("Nordlandfahrt");
    timetableHeader.description = QStringLiteral("Sommer 2021");
    timetableHeader.filePath = QStringLiteral("/tmp/Nordland.fpl");
    fuelRows = v.rows;
    fuelTableHeader.count = int16_t(v.count);
    generatorOptions = v.generator;
    boilerOptions = v.boiler;
}

}  // namespace crvtest
