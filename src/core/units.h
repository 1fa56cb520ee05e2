// Unit conversion: the factors that turn distances, speeds and fuel amounts
// from one set of units into another, and the conversion of a whole trip
// into the display units.
#pragma once

#include <QString>

#include <optional>

namespace crv {

// The factors for converting distances, speeds and fuel amounts from one
// set of units into another: value in the new unit per value in the old.
struct UnitFactors {
    float dist = 1;
    float speed = 1;
    float fuel = 1;
};

// The factors from the old units (…Old) into the new ones (…New), compared
// ignoring case; the fuel factor between masses and volumes uses the
// density. Nothing when a unit is unknown, or the density is not positive
// where the fuel factor needs it. Reads and changes no settings.
std::optional<UnitFactors> unitFactors(float density, const QString& speedNew, const QString& speedOld,
                                       const QString& distNew, const QString& distOld, const QString& fuelNew,
                                       const QString& fuelOld);

// Sets unitSettings.distFactor, speedFactor and fuelFactor to the factors
// above. An unknown unit, or a density that is not positive where a factor
// needs it, throws Failure (naming it) and leaves all three factors as they
// were. `densityOld` is accepted and not used.
void getUmrFak(float densityNew, float densityOld, const QString& speedNew, const QString& speedOld,
               const QString& distNew, const QString& distOld, const QString& fuelNew,
               const QString& fuelOld);

// Converts every waypoint value of a trip from the units and density of its
// header into those of unitSettings: 1 the current trip (with the fuel stock,
// stock limit and specific consumption of calcSettings), 2 the insert-from
// trip, 3 the trip file buffer; any other selector does nothing. The header's
// units are not changed; the caller sets them to those of unitSettings.
// When the factors cannot be computed, or a value cannot be converted (its
// result does not fit a float, a value other than 0 would become 0, or the
// way back would not give the value within one float step, as for values
// below the normal floats), it throws Failure (with a text for the user
// naming the value) and changes nothing. Every value converted comes back
// within one float step when converted back.
void convertTripUnits(int typf);

}  // namespace crv
