/*
 * Derives the sea part's speed and fuel from one typed value, and the mean speed and sea distance
 * that belong to the two parts. The river part is the leg distance less the sea distance, and the
 * times of both parts add up. The ship model comes in as two functions, and a change is returned
 * as a copy, so a refused entry leaves the caller's leg alone.
 */
#include "timetable/leg_parts.h"

#include "core/def_txt.h"
#include "core/ship_helpers.h"
#include "timetable/leg_calculation.h"

#include <algorithm>
#include <cmath>

namespace crv {

LegPartModel currentShipPartModel()
{
    // The setting is read once and captured, so a model built earlier keeps its old choice.
    const bool detailed =
        getDefTxt(DefTxtEntry::ExtendedShipModel).trimmed().compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0;
    return {[detailed](float v) { return getConsumptionPerMile(v, false, detailed); },
            [detailed](float perMile) { return getConsumptionPerMile(perMile, true, detailed); }};
}

// For 100 nm with 80 at sea, 5 kn on the river and 10 kn at sea, 4 h + 8 h give 8.33 kn.
double wholeLegMeanSpeed(float legDist, float seaDist, float riverSpeed, float seaSpeed)
{
    const double hours = splitSailHours(legDist, seaDist, riverSpeed, seaSpeed);
    return hours > 0 ? double(legDist) / hours : 0.0;
}

float seaDistForTypedDistance(float oldLegDist, float oldSeaDist, float newLegDist)
{
    if (!std::isfinite(newLegDist))
        return oldSeaDist;
    // With 100 nm of which 80 at sea, the river keeps 20: typing 150 gives 130 at sea, typing 15
    // gives 0.
    double river = double(oldLegDist) - double(oldSeaDist);
    if (!std::isfinite(river) || river < 0)
        river = 0;
    return float(std::max(0.0, double(newLegDist) - river));
}

std::optional<ScheduleLeg> withPanelEntry(const ScheduleLeg& leg, float legDist, float seaDist, LegPartField field,
                                          float v, const LegPartModel& model)
{
    if (!std::isfinite(v) || !std::isfinite(legDist) || !(legDist > 0) || !std::isfinite(seaDist) || seaDist < 0 ||
        seaDist > legDist)
        return std::nullopt;
    ScheduleLeg out = leg;
    const auto fuelAt = [&](float speed) {
        const float perMile = model.fuelPerMile ? model.fuelPerMile(speed) : 0.0f;
        return std::isfinite(perMile) ? perMile * seaDist : 0.0f;
    };
    switch (field) {
    case LegPartField::SeaSpeed:
        if (!(v > 0))
            return std::nullopt;
        out.seaSpeed = v;
        out.seaFuel = fuelAt(v);
        break;
    case LegPartField::WholeLegSpeed: {
        if (!(v > 0) || !(seaDist > 0))
            return std::nullopt;
        const double river = double(legDist) - double(seaDist);
        const double total = double(legDist) / double(v);
        double seaSpeed = 0;
        if (leg.riverSpeed > 0 && std::isfinite(leg.riverSpeed)) {
            // For 100 nm with 80 at sea and 5 kn on the river, typing 10 kn leaves 10 - 4 = 6 h,
            // so 13.33 kn at sea.
            const double seaTime = total - river / double(leg.riverSpeed);
            if (!(seaTime > 0))
                return std::nullopt;
            seaSpeed = double(seaDist) / seaTime;
        } else {
            seaSpeed = double(v);   // the river part at the sea speed too
        }
        if (!std::isfinite(seaSpeed) || !(seaSpeed > 0))
            return std::nullopt;
        out.seaSpeed = float(seaSpeed);
        out.seaFuel = fuelAt(out.seaSpeed);
        break;
    }
    case LegPartField::SeaFuel: {
        if (!(v > 0) || !(seaDist > 0))
            return std::nullopt;
        const float speed = model.speedForFuel ? model.speedForFuel(v / seaDist) : 0.0f;
        out.seaFuel = v;
        // Without a usable speed from the model the typed fuel is still taken and the old sea
        // speed stays.
        if (std::isfinite(speed) && speed > 0)
            out.seaSpeed = speed;
        break;
    }
    }
    return out;
}

}  // namespace crv
