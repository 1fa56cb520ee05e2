#include "fuel/fuel_transfer.h"
#include "core/program_wide.h"

#include "core/error_report.h"
#include "core/settings_state.h"
#include "core/units.h"
#include "fuel/fuel_computation.h"
#include "trip/trip_undo.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// A rate for a 32-bit member: 0 when it does not fit.
float transferFigure(double v) { return std::fabs(v) <= 3.0e38 ? float(v) : 0.0f; }

}  // namespace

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
    undoR(int(UndoAction::Calculation), QString());
    tripWaypoints = std::move(changed);
    tripHeader.modified = true;
    if (fuelCalculationHooks().redrawTripManager)
        fuelCalculationHooks().redrawTripManager();
    return true;
}

}  // namespace crv
