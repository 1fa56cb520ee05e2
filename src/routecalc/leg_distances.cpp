// The leg distances of the trip and the specific consumption of each
// waypoint from the ship model.
#include "core/change_notifier.h"
#include "core/program_wide.h"
#include "core/def_txt.h"
#include "core/geo/great_circle.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/ship_helpers.h"
#include "core/strings.h"
#include "core/unit_settings.h"
#include "core/units.h"
#include "core/vb_numbers.h"
#include "routecalc/calc_commands.h"
#include "routecalc/calc_trip_values.h"
#include "trip/trip_undo.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

using calc::tripCount;

}  // namespace

void calcLegDistances()
{
    const int n = tripCount();
    if (n < 2)
        return;
    const double f = unitSettings.distUnit.compare(QStringLiteral("km"), Qt::CaseInsensitive) == 0 ? 1.852 : 1.0;
    auto& w = tripWaypoints;
    w[1].cumDist = 0;
    w[size_t(n)].portDist = 0;
    int p = 1;
    double s = 0;
    for (int i = 1; i < n; ++i) {
        const float d = float(f * getDistance(w[size_t(i)].lon, w[size_t(i)].lat, w[size_t(i + 1)].lon,
                                             w[size_t(i + 1)].lat));
        w[size_t(i + 1)].cumDist = float(roundHalfEven((double(w[size_t(i)].cumDist) + d) * 10) / 10);
        s += roundHalfEven(double(d) * 10) / 10;
        w[size_t(i)].portDist = 0;
        if (i + 1 == n || w[size_t(i + 1)].kind == DestinationPoint) {
            w[size_t(p)].portDist = float(s);
            s = 0;
            p = i + 1;
        }
    }
    emit changeNotifier().tripRowsChanged(1, n);
}

SpecificConsumptionHooks& specificConsumptionHooks()
{
    return programWideRecord<SpecificConsumptionHooks>();
}

bool calcSpecificConsumption(bool askShip)
{
    if (askShip && specificConsumptionHooks().chooseShipType && !specificConsumptionHooks().chooseShipType())
        return false;
    const int n = tripCount();
    if (n < 1 || !(tripWaypoints[1].speed > 0)) {
        userInteraction().messageBox(resText(1448), MsgBox::Information | MsgBox::OkOnly, resText(1449));
        return false;
    }
    // The factors from the trip's units into sm, t and kn; the trip itself is
    // not converted, so its distances are not cut on the way there and back.
    const std::optional<UnitFactors> f =
        unitFactors(unitSettings.density, QStringLiteral("kn"), unitSettings.speedUnit, QStringLiteral("sm"),
                    unitSettings.distUnit, QStringLiteral("t"), unitSettings.fuelUnit);
    if (!f)
        return false;
    const double toKn = f->speed, tPerFuel = f->fuel, smPerDist = f->dist;
    recordTripEdit(UndoAction::Calculation, {});
    const bool detailed = getDefTxt(DefTxtEntry::ExtendedShipModel).trimmed() == QStringLiteral("1");
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        double rate = 0;   // fuel unit per distance unit
        if (i < n && w.speed > 0 && std::isfinite(w.speed)) {
            const double perSm = getConsumptionPerMile(float(w.speed * toKn), false, detailed);
            if (std::isfinite(perSm) && tPerFuel > 0)
                rate = perSm * smPerDist / tPerFuel;
        }
        // meRate / rateDist is the rate; rateDist stays as it is (0 counts 1).
        const double b = std::isfinite(w.rateDist) && w.rateDist != 0 ? double(w.rateDist) : 1.0;
        w.meRate = float(rate * b);
    }
    emit changeNotifier().tripRowsChanged(1, n);
    return true;
}

}  // namespace crv
