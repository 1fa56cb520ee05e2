// Helpers on ship type records: the type comparison, the repair of a record
// read from a timetable, and the main-engine fuel per nautical mile of the
// current ship's propulsion model with its inverse (the speed for a wanted
// consumption).
#pragma once

#include "core/ship_record.h"

namespace crv {

// Same ship type: names equal ignoring case, and calcSpecCons, maxPower,
// maxSpeed, sfc, cylOilFeed, reservedInt, minPower, maxDisplacement and maxRpm
// exactly equal. The working point, the model settings and the spare
// members are not compared.
bool isSameShip(const ShipRecord& a, const ShipRecord& b);

// Repairs a ship record in place: clears the spare values and replaces
// out-of-range engine speed, speed, displacement, resistance and working
// point values by usable ones.
void setShipDefaults(ShipRecord& ship);

// The main engine's power (kW) of `ship` at speed v (kn) by the cubic law
// of the simple model, which the ship type dialog draws and reads out, the
// consumption per mile applies and the fuel table computes with:
// (maxPower - minPower) / maxSpeed^3 x v^3 + minPower.
double mainEnginePower(const ShipRecord& ship, double v);

// Main-engine fuel in t per nautical mile of `ship` at speed v (kn): the
// simple cubic model, or with `detailed` the extended model of the ship's
// working point. A speed of 0 or less, or a computation that cannot be done
// (a zero maximum speed, displacement, ...), gives 0.
float consumptionPerMile(const ShipRecord& ship, float v, bool detailed);

// The speed (kn, on a 0.1 kn grid from 1000 kn down to 0.1 kn) at which the
// simple model of `ship` comes closest to `consumption` (t per nautical
// mile), searched downwards from 1000 kn to the first closest approach.
// Gives 0 when the model yields no consumption at all or the wanted value
// is not a number.
float speedForConsumption(const ShipRecord& ship, float consumption);

// On `currentShip`: with findSpeed false, `value` is a speed and the result
// the fuel per mile (consumptionPerMile); with findSpeed true, `value` is a
// fuel per mile and the result the speed (speedForConsumption, always with
// the simple model; `detailed` is then ignored).
float getConsumptionPerMile(float value, bool findSpeed, bool detailed);

}  // namespace crv
