// The river and sea parts of a timetable leg as the wizard's extended panel
// edits them: typing the sea speed, the mean speed of the whole leg or the
// sea fuel recomputes the other values of the sea part; a typed distance
// keeps the river part. The river part runs at its fixed speed (at the sea
// speed when it has none), and the times of the two parts add up.
#pragma once

#include "core/settings_records.h"

#include <functional>
#include <optional>

namespace crv {

enum class LegPartField { SeaSpeed, WholeLegSpeed, SeaFuel };

// Fuel per nautical mile at a speed, and the speed for a fuel per mile.
struct LegPartModel {
    std::function<float(float speed)> fuelPerMile;
    std::function<float(float fuelPerMile)> speedForFuel;
};
// The current ship's model with the settings' choice of detail.
LegPartModel currentShipPartModel();

// The leg with the typed value v taken over (only seaSpeed and seaFuel
// change), or nullopt when the value cannot be taken: a sea speed or fuel
// not above 0, a whole-leg speed that leaves no time for the sea part after
// the river part (0 included), or no sea part to derive from.
std::optional<ScheduleLeg> withPanelEntry(const ScheduleLeg& leg, float legDist, float seaDist, LegPartField field,
                                          float v, const LegPartModel& model);

// The mean speed of the whole leg: its distance over the sum of the parts'
// times; 0 when a part with distance has no speed.
double wholeLegMeanSpeed(float legDist, float seaDist, float riverSpeed, float seaSpeed);

// The sea distance after the whole distance was typed: the river part stays,
// the sea part is the rest, at least 0.
float seaDistForTypedDistance(float oldLegDist, float oldSeaDist, float newLegDist);

}  // namespace crv
