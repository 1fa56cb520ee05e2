#include "fuel/fuel_transfer.h"
#include "core/program_wide.h"

#include "core/error_report.h"
#include "core/settings_state.h"
#include "core/units.h"
#include "core/interaction.h"
#include "core/strings.h"
#include "fuel/fuel_computation.h"
#include "trip/trip_reset.h"
#include "trip/trip_undo.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// A rate for a 32-bit member: 0 when it does not fit.
float transferFigure(double v) { return std::fabs(v) <= 3.0e38 ? float(v) : 0.0f; }

bool holdsRouteFuelResults(const std::vector<TripWaypoint>& waypoints, int count)
{
    // The stock of the waypoint a new calculation starts from is where it
    // starts, not a result of it.
    const int start = calcSettings.forward ? 1 : count;
    for (int i = 1; i <= count; ++i) {
        const TripWaypoint& w = waypoints[size_t(i)];
        if (w.fuelUsed != 0 || w.meFuel != 0 || w.aeFuel != 0 || (i != start && w.fuelStock != 0)
            || w.kind == WarningPoint || w.kind == DeadPoint)
            return true;
    }
    return false;
}

bool sameFigure(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool ratesChange(const std::vector<TripWaypoint>& before, const std::vector<TripWaypoint>& after, int count)
{
    count = std::min({count, int(before.size()) - 1, int(after.size()) - 1});
    for (int i = 1; i <= count; ++i) {
        const TripWaypoint& b = before[size_t(i)];
        const TripWaypoint& a = after[size_t(i)];
        if (!sameFigure(a.aeRate, b.aeRate) || !sameFigure(a.portFuel, b.portFuel))
            return true;
    }
    return false;
}

}  // namespace

bool fuelTransferMakesResultsStale(const std::vector<TripWaypoint>& before, const std::vector<TripWaypoint>& after,
                                   int count)
{
    count = std::min({count, int(before.size()) - 1, int(after.size()) - 1});
    return ratesChange(before, after, count) && holdsRouteFuelResults(before, count);
}

double generatorRatePerDistance(const FuelRow& row, const FuelOptions& generator, double fuelFactor,
                                double distFactor)
{
    const double distance = distFactor * double(row.distance);
    if (!std::isfinite(distance) || distance <= 0)
        return 0;
    const double fuel = generatorSeaHours(row, generator) * double(row.aeSeaRate) * fuelFactor;
    return finiteOrZero(fuel / distance);
}

double portConsumption(const FuelRow& row, const FuelOptions& generator, double fuelFactor)
{
    const double fuel = generatorPortHours(row, generator) * double(row.aePortRate) + double(row.boilerFuel);
    return finiteOrZero(fuel * fuelFactor);
}

std::vector<TripWaypoint> tripWithFuelRates(const std::vector<FuelRow>& rows, int rowCount,
                                            const FuelOptions& generator, const std::vector<TripWaypoint>& waypoints,
                                            int waypointCount, double fuelFactor, double distFactor)
{
    std::vector<TripWaypoint> out = waypoints;
    const int legs = std::min(rowCount - 1, int(rows.size()) - 1);
    const int count = std::min(waypointCount, int(out.size()) - 1);
    if (legs < 1 || count < 1)
        return out;
    auto rateA = [&](int j) { return transferFigure(generatorRatePerDistance(rows[size_t(j)], generator, fuelFactor, distFactor)); };
    out[1].aeRate = rateA(1);
    int j = 0;
    for (int i = 1; i <= count; ++i) {
        TripWaypoint& w = out[size_t(i)];
        if (j < legs && w.kind == DestinationPoint) {
            ++j;
            w.aeRate = rateA(j);
            if (i > 1)
                w.portFuel = transferFigure(portConsumption(rows[size_t(j)], generator, fuelFactor));
        }
    }
    return out;
}

FuelCalculationHooks& fuelCalculationHooks()
{
    return programWideRecord<FuelCalculationHooks>();
}

bool transferFuelIntoTrip(const std::vector<FuelRow>& rows, int rowCount, const FuelOptions& generator)
{
    try {
        getUmrFak(unitSettings.density, unitSettings.density, unitSettings.speedUnit, QStringLiteral("kn"),
                  unitSettings.distUnit, QStringLiteral("sm"), unitSettings.fuelUnit, QStringLiteral("t"));
    } catch (const Failure& f) {
        showErrorReport(f, QString());
        return false;
    }
    std::vector<TripWaypoint> changed = tripWithFuelRates(rows, rowCount, generator, tripWaypoints, tripHeader.count,
                                                          unitSettings.fuelFactor, unitSettings.distFactor);
    // A running route calculation reads the rates leg by leg: new rates
    // under it would give a stock that no single set of rates explains.
    if (calcRunning != 0 && ratesChange(tripWaypoints, changed, tripHeader.count)) {
        userInteraction().messageBox(resText(3938), MsgBox::OkOnly | MsgBox::Exclamation, resText(3370));
        return false;
    }
    const bool stale = fuelTransferMakesResultsStale(tripWaypoints, changed, tripHeader.count);
    // One undo step brings the whole trip back as it was. The route
    // calculation's consumption and stock (and the warning and dead points
    // it set where the stock ran low) follow from the rates just changed:
    // they go rather than show a stock that rises at sea, inside that step.
    // Only a new run can place the points again. Its distances and track
    // depend on no fuel rate and stay.
    replaceTripAsOneUndoStep(UndoAction::Calculation, std::move(changed),
                             stale ? FuelResultsAfter::Stale : FuelResultsAfter::StillRight);
    if (stale)
        userInteraction().messageBox(resText(3937), MsgBox::OkOnly | MsgBox::Information, resText(3370));
    if (fuelCalculationHooks().redrawTripManager)
        fuelCalculationHooks().redrawTripManager();
    return true;
}

}  // namespace crv
