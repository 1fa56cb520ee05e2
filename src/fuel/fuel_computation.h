// The fuel consumption of a timetable: the fuel rows built from the legs
// (one per port), their consumptions computed from the ship type, the
// generator and boiler options and the reefer cells of the options dialog,
// and the figures the fuel table shows for each port and leg with their
// totals. Everything here is plain computation on values handed in; nothing
// reads or writes the program's records.
#pragma once

#include "core/settings_records.h"
#include "core/ship_record.h"
#include "core/timetable_state.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

// The rows of a timetable of `count` ports (element 0 empty, rows 1..count):
// each row the name of its port; rows 1..count-1 also the times, distance
// and speed of the leg that leaves the port, and (from row 2 on) the stay in
// port from the arrival to the departure. Legs missing from `legs` count as
// empty records. The array has at least two elements.
std::vector<FuelRow> buildFuelRows(const std::vector<ScheduleLeg>& legs, int count);

// The two typed cells of a row of the reefer grid: containers and
// air-conditioning kW.
struct ReeferCells {
    QString reefers;
    QString airConditioning;
};

// A reefer cell as a whole number: rounded to the nearest, a half to the
// even neighbour (2.5 gives 2, 3.5 gives 4); 0 when the cell is empty, does
// not read as a number or lies outside 0 .. 1 000 000 000.
int32_t reeferCellValue(const QString& text);

// Moves a date by a run time in hours: first the whole hours, then the rest
// of the hour as minutes rounded to the nearest whole minute (a half to the
// even neighbour). A run that is not a finite number moves nothing.
double moveByRunHours(double date, double hours);

// The minute boundaries passed from `from` to `to` (negative when `to` lies
// before `from`).
int64_t minutesBetween(double from, double to);

// Why a calculation cannot start: the ship type's maximum speed is not above
// 0 (the main engine's power law divides by it), or the generators'
// efficiency is not above 0 (their rates divide by it).
enum class FuelCalculationStop : uint8_t { None, ShipMaxSpeed, GeneratorEfficiency };
FuelCalculationStop fuelCalculationStop(const ShipRecord& ship, const FuelOptions& generator);

// Everything the computation reads.
struct FuelCalculationInput {
    std::vector<ScheduleLeg> legs;     // records 1..count
    int count = 0;                     // ports of the timetable
    ShipRecord ship;
    FuelOptions generator;
    FuelOptions boiler;
    std::vector<ReeferCells> cells;    // element i for row i; missing rows count as empty
};

// The fuel rows of the timetable with the consumptions of rows 1..count-1
// filled in: reefers and air conditioning from the cells, the generator
// rates at sea and in port with the cooling power, the boiler's port window
// and fuel, the main engine power, daily consumption and cylinder oil at the
// leg's mean speed. The last row (the destination) keeps only its name. A
// figure that would not be a finite number (a stop above was ignored) is
// stored as 0.
std::vector<FuelRow> computeFuelRows(const FuelCalculationInput& in);

// Generator hours of a leg at sea: the leg's hours less the generators'
// pre-run and post-run (which belong to the stay in port), at least 0.
double generatorSeaHours(const FuelRow& row, const FuelOptions& generator);
// Generator hours of a stay in port: post-run + stay + pre-run.
double generatorPortHours(const FuelRow& row, const FuelOptions& generator);
// Generator power in kW with the cooling power of the row's reefers and air
// conditioning: at sea and in port.
double generatorSeaPower(const FuelRow& row, const FuelOptions& generator);
double generatorPortPower(const FuelRow& row, const FuelOptions& generator);

// The figures of the fuel table for port p of n: the stay in port (shown for
// the ports between the first and the last) and the leg to the next port
// (p < n). Hours are decimal hours, fuel in t, work in MWh, power in kW.
struct FuelPortFigures {
    double arrivalWait = 0;      // waits at port p
    double departureWait = 0;
    bool inPort = false;         // 1 < p < n
    double portHours = 0;
    double aePortPower = 0;
    double aePortPerDay = 0;
    double aePortFuel = 0;
    double aePortWork = 0;
    double boilerHours = 0;      // whole minutes of the boiler's port window
    double boilerPerDay = 0;
    double boilerFuel = 0;
    bool hasLeg = false;         // p < n
    double sailHours = 0;
    double distance = 0;
    double speed = 0;
    double mePower = 0;
    double mePerDay = 0;
    double meFuel = 0;           // the leg's hours less half of its own waits
    double cylinderOil = 0;
    double aeSeaPower = 0;
    double aeSeaPerDay = 0;
    double aeSeaFuel = 0;
    double aeSeaWork = 0;
};
FuelPortFigures fuelPortFigures(const std::vector<FuelRow>& rows, int n, const std::vector<ScheduleLeg>& legs,
                                const FuelOptions& generator, const FuelOptions& boiler, int p);

// The totals of the table: the durations summed as they are shown (whole
// minutes), the other figures from the unrounded values.
struct FuelTotals {
    double sailHours = 0;
    double portHours = 0;
    double distance = 0;
    double meFuel = 0;
    double cylinderOil = 0;
    double aeFuel = 0;           // at sea and in port
    double aeWork = 0;
    double boilerHours = 0;
    double boilerFuel = 0;
};
FuelTotals fuelTotals(const std::vector<FuelRow>& rows, int n, const std::vector<ScheduleLeg>& legs,
                      const FuelOptions& generator, const FuelOptions& boiler);
// Adds one port's figures (its stay and its leg) to the totals.
void addFuelFigures(FuelTotals& totals, const FuelPortFigures& figures);

}  // namespace crv
