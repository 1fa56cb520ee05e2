/*
 * Works out fuel, oil, power and running hours for each port and the leg that leaves it, and adds
 * them up for the trip. buildFuelRows takes times and distances from the legs, and computeFuelRows
 * adds consumption rates and engine power to those rows. fuelPortFigures then turns one finished
 * row into the amounts of a port, which fuelTotals sums through addFuelFigures. Ports, legs and
 * rows count from 1, and values that are not finite become 0 on the way, so one bad record does
 * not spoil the sums.
 */
#include "fuel/fuel_computation.h"

#include "core/ship_helpers.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_shift.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// Gives an empty leg for an index outside the list, so callers can ask for the leg before or after
// without a check of their own. The result refers into `legs` and lasts no longer than that list.
const ScheduleLeg& fuelLegAt(const std::vector<ScheduleLeg>& legs, int k)
{
    static const ScheduleLeg empty;
    return k >= 0 && size_t(k) < legs.size() ? legs[size_t(k)] : empty;
}

// A value for a 32-bit member: 0 when it is not finite or does not fit.
float storedFigure(double v)
{
    // The limit lies just below the largest float, about 3.4e38, so the conversion cannot
    // overflow.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38)
        return 0.0f;
    return float(v);
}

// A record member as a number to compute with: 0 when not finite.
double finiteMember(float v) { return std::isfinite(v) ? double(v) : 0.0; }

// Below the 32-bit maximum of 2147483647, so the conversion in reeferCellValue always fits.
constexpr double maxReeferCell = 1.0e9;

// The main engine's power at the leg's speed, by the ship's own law (the
// one its type dialog shows, minimum power included); 0 for a leg not
// sailed and without a usable maximum speed.
double legMainEnginePower(const ShipRecord& ship, double v)
{
    // Written as negated comparisons so that a speed that is not a number is turned away too.
    if (!(finiteMember(ship.maxSpeed) > 0) || !(std::isfinite(v) && v > 0))
        return 0;
    // Only the three members that were checked go into a fresh record; the others keep their
    // defaults, so a bad value elsewhere in the ship cannot reach the result.
    ShipRecord s;
    s.maxPower = float(finiteMember(ship.maxPower));
    s.minPower = float(finiteMember(ship.minPower));
    s.maxSpeed = ship.maxSpeed;
    const double p = mainEnginePower(s, v);
    return std::isfinite(p) ? p : 0.0;
}

}  // namespace

std::vector<FuelRow> buildFuelRows(const std::vector<ScheduleLeg>& legs, int count)
{
    const int n = std::max(count, 0);
    // Entry 0 is there only so that port p is rows[p]. At least two entries are made, so rows[1]
    // exists even for an empty trip.
    std::vector<FuelRow> rows(std::max<size_t>(size_t(n) + 1, 2));
    for (int i = 1; i <= n; ++i) {
        const ScheduleLeg& leg = fuelLegAt(legs, i);
        FuelRow& r = rows[size_t(i)];
        r.portName = leg.portName;
        // The last port starts no leg and keeps just its name.
        if (i == n)
            continue;
        // The distance of a leg is stored with the port it leads to, hence the next record; the
        // speed and hours are in the leg's own.
        r.distance = storedFigure(fuelLegAt(legs, i + 1).legDist);
        r.speed = storedFigure(leg.meanSpeed);
        r.sailHours = storedFigure(leg.sailHours);
        r.departure = legDeparture(leg);
        r.arrival = legArrival(leg);
        // Both waits belong to the leg: 48 hours of sailing with waits of 2 and 4 make 54.
        r.legHours = storedFigure(finiteMember(leg.sailHours) + finiteMember(leg.depWait) + finiteMember(leg.arrWait));
        if (i > 1) {
            // The arrival of the leg before, as its row took it.
            const double arrived = rows[size_t(i - 1)].arrival;
            r.portHours = storedFigure(double(minutesBetween(arrived, r.departure)) / 60.0);
            // These two start out as the plain stay. computeFuelRows later moves them by the
            // boiler's run hours, while portHours keeps the length of the plain stay.
            r.portFrom = arrived;
            r.portTo = r.departure;
        }
    }
    return rows;
}

// Text that is no number, a negative value and one above the limit all count as 0. Halves go to
// the even number: 2.5 gives 2 and 3.5 gives 4.
int32_t reeferCellValue(const QString& text)
{
    const std::optional<double> v = parseInputNumber(text);
    if (!v || !std::isfinite(*v) || *v < 0 || *v > maxReeferCell)
        return 0;
    return int32_t(roundHalfEven(*v));
}

double moveByRunHours(double date, double hours)
{
    if (!std::isfinite(hours) || std::fabs(hours) > 1.0e6)
        return date;
    // Truncation keeps both parts on the same side of zero: -1.75 hours become -1 hour and -45
    // minutes.
    const double whole = std::trunc(hours);
    const double minutes = roundHalfEven((hours - whole) * 60.0);
    return addMinutes(addHours(date, int64_t(whole)), int64_t(minutes));
}

int64_t minutesBetween(double from, double to)
{
    auto minuteOf = [](double d) {
        const int64_t ms = dateToMsecs(d);
        // Rounds down for negative values too: -1 ms belongs to minute -1. Plain division would
        // give 0 and merge the minutes on both sides of zero.
        return ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
    };
    // Each moment is cut to its minute before subtracting, so from 10:00:59 to 10:01:00 counts as
    // 1. The result is negative when `to` lies in an earlier minute.
    return minuteOf(to) - minuteOf(from);
}

FuelCalculationStop fuelCalculationStop(const ShipRecord& ship, const FuelOptions& generator)
{
    // The ship is checked first, so when both values are unusable only the ship's is reported.
    // computeFuelRows does not ask this function; with such values its engine power or generator
    // rates come out as 0.
    if (!(ship.maxSpeed > 0) || !std::isfinite(ship.maxSpeed))
        return FuelCalculationStop::ShipMaxSpeed;
    if (!(generator.efficiency > 0) || !std::isfinite(generator.efficiency))
        return FuelCalculationStop::GeneratorEfficiency;
    return FuelCalculationStop::None;
}

std::vector<FuelRow> computeFuelRows(const FuelCalculationInput& in)
{
    std::vector<FuelRow> rows = buildFuelRows(in.legs, in.count);
    const FuelOptions& g = in.generator;
    const FuelOptions& b = in.boiler;
    const double efficiency = finiteMember(g.efficiency);
    const double specific = finiteMember(g.specificConsumption);
    // Consumption per hour: 450 kW at an efficiency of 0.9 and a specific consumption of 0.0002
    // give 500 * 0.0002 = 0.1.
    auto generatorRate = [&](double kw) { return efficiency > 0 ? kw / efficiency * specific : 0.0; };
    const ReeferCells noCells;
    for (int i = 1; i < in.count; ++i) {
        FuelRow& r = rows[size_t(i)];
        // The list of cells may be shorter than the trip; ports beyond its end use default cells.
        const ReeferCells& cells = size_t(i) < in.cells.size() ? in.cells[size_t(i)] : noCells;
        r.reefers = reeferCellValue(cells.reefers);
        r.coolingPower = float(reeferCellValue(cells.airConditioning));
        // Must stay the same sum as rowCooling, or the fuel taken from these rates and the work
        // taken from that power would rest on different loads.
        const double cooling = double(r.reefers) * finiteMember(g.reeferPower) + double(r.coolingPower);
        r.aeSeaRate = storedFigure(generatorRate(finiteMember(g.seaPower) + cooling));
        r.aePortRate = storedFigure(generatorRate(finiteMember(g.power) + cooling));

        // The stay has to be widened before the fuel is computed from it: 10 hours with 1 before
        // and 2 after burn for 13. Calling this on finished rows is no concern, as the rows are
        // built anew each time.
        r.portFrom = moveByRunHours(r.portFrom, -finiteMember(b.preRunHours));
        r.portTo = moveByRunHours(r.portTo, finiteMember(b.postRunHours));
        r.boilerFuel = storedFigure(finiteMember(b.fuelRate) * double(minutesBetween(r.portFrom, r.portTo)) / 60.0);

        const double v = fuelLegAt(in.legs, i).meanSpeed;
        r.mePower = storedFigure(legMainEnginePower(in.ship, v));
        // 10000 kW at an sfc of 170 give 10000 * 0.00017 * 24 = 40.8 a day.
        r.meTonsPerDay = storedFigure(double(r.mePower) * (finiteMember(in.ship.sfc) / 1.0e6) * 24.0);
        // Counts the hours sailed without the waits: 10000 kW over 50 hours at a feed of 1.2 give
        // 0.6.
        r.cylinderOil = storedFigure(legMainEnginePower(in.ship, v) * finiteMember(r.sailHours)
                                     * finiteMember(in.ship.cylOilFeed) / 1.0e6);
    }
    return rows;
}

double generatorSeaHours(const FuelRow& row, const FuelOptions& generator)
{
    // The run hours taken off here are the ones generatorPortHours adds to a stay. A leg of 54
    // hours with 1 and 2 run hours leaves 51; one shorter than its run hours leaves 0.
    const double h = finiteMember(row.legHours) - finiteMember(generator.postRunHours)
                     - finiteMember(generator.preRunHours);
    return std::max(h, 0.0);
}

double generatorPortHours(const FuelRow& row, const FuelOptions& generator)
{
    return finiteMember(generator.postRunHours) + finiteMember(row.portHours) + finiteMember(generator.preRunHours);
}

namespace {

double rowCooling(const FuelRow& row, const FuelOptions& generator)
{
    return double(row.reefers) * finiteMember(generator.reeferPower) + finiteMember(row.coolingPower);
}

}  // namespace

double generatorSeaPower(const FuelRow& row, const FuelOptions& generator)
{
    return rowCooling(row, generator) + finiteMember(generator.seaPower);
}

double generatorPortPower(const FuelRow& row, const FuelOptions& generator)
{
    return rowCooling(row, generator) + finiteMember(generator.power);
}

FuelPortFigures fuelPortFigures(const std::vector<FuelRow>& rows, int n, const std::vector<ScheduleLeg>& legs,
                                const FuelOptions& generator, const FuelOptions& boiler, int p)
{
    FuelPortFigures f;
    // A port outside the trip or the rows gets the default figures.
    if (p < 1 || p > n || size_t(p) >= rows.size())
        return f;
    const FuelRow& r = rows[size_t(p)];
    const ScheduleLeg& leg = fuelLegAt(legs, p);
    // The wait before arriving here is recorded with the leg that ends here.
    f.arrivalWait = p > 1 ? finiteMember(fuelLegAt(legs, p - 1).arrWait) : 0.0;
    f.departureWait = finiteMember(leg.depWait);
    // The first and last port have no stay between two legs, so their port figures keep the
    // defaults.
    f.inPort = p > 1 && p < n;
    if (f.inPort) {
        f.portHours = finiteMember(r.portHours);
        const double hours = generatorPortHours(r, generator);
        f.aePortPower = generatorPortPower(r, generator);
        f.aePortPerDay = finiteMember(r.aePortRate) * 24.0;
        // Fuel uses the rate stored in the row, while the power comes from the options passed in.
        // Both agree only if the rows were computed with the same options.
        f.aePortFuel = hours * finiteMember(r.aePortRate);
        f.aePortWork = f.aePortPower * hours / 1000.0;
        // Uses the moments as computeFuelRows widened them, so the boiler's run hours are
        // included.
        f.boilerHours = double(minutesBetween(r.portFrom, r.portTo)) / 60.0;
        f.boilerPerDay = finiteMember(boiler.fuelRate) * 24.0;
        f.boilerFuel = finiteMember(r.boilerFuel);
    }
    f.hasLeg = p < n;
    if (f.hasLeg) {
        f.sailHours = finiteMember(leg.sailHours);
        f.distance = finiteMember(fuelLegAt(legs, p + 1).legDist);
        f.speed = finiteMember(leg.meanSpeed);
        f.mePower = finiteMember(r.mePower);
        f.mePerDay = finiteMember(r.meTonsPerDay);
        // The leg's own waits (before its departure and before its arrival)
        // count half.
        const double ownWaits = finiteMember(leg.depWait) + finiteMember(leg.arrWait);
        // With 54 leg hours, waits of 6 and 40.8 a day this is (54 - 3) * 40.8 / 24 = 86.7.
        f.meFuel = (finiteMember(r.legHours) - ownWaits / 2.0) * f.mePerDay / 24.0;
        f.cylinderOil = finiteMember(r.cylinderOil);
        const double hours = generatorSeaHours(r, generator);
        f.aeSeaPower = generatorSeaPower(r, generator);
        f.aeSeaPerDay = finiteMember(r.aeSeaRate) * 24.0;
        f.aeSeaFuel = hours * finiteMember(r.aeSeaRate);
        f.aeSeaWork = f.aeSeaPower * hours / 1000.0;
    }
    return f;
}

FuelTotals fuelTotals(const std::vector<FuelRow>& rows, int n, const std::vector<ScheduleLeg>& legs,
                      const FuelOptions& generator, const FuelOptions& boiler)
{
    FuelTotals t;
    // The second bound ends the sum at the last row when n is larger than the rows allow.
    for (int p = 1; p <= n && size_t(p) < rows.size(); ++p)
        addFuelFigures(t, fuelPortFigures(rows, n, legs, generator, boiler, p));
    return t;
}

void addFuelFigures(FuelTotals& t, const FuelPortFigures& f)
{
    // Hours go through shownSpanHours port by port before they are added, while distances, fuel,
    // oil and work are added as they are. Converting the finished sum instead could give another
    // total.
    t.sailHours += shownSpanHours(f.sailHours);
    t.portHours += shownSpanHours(f.portHours);
    t.distance += f.distance;
    t.meFuel += f.meFuel;
    t.cylinderOil += f.cylinderOil;
    t.aeFuel += f.aePortFuel + f.aeSeaFuel;
    t.aeWork += f.aePortWork + f.aeSeaWork;
    t.boilerHours += shownSpanHours(f.boilerHours);
    t.boilerFuel += f.boilerFuel;
}

}  // namespace crv
