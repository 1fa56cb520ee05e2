// Computing one leg of a timetable: from the departure and the speed (or the
// speeds of its river and sea parts) the sailing time, the arrival and the
// date-line crossing; or from the departure and the wanted arrival the
// sailing time, the mean speed, the sea speed and the main-engine fuel of the
// sea part. Times go through UT with each port's time shift; a leg over the
// date line needs no day correction since the shifts of the two ports already
// carry it. The computation works on a copy: either a whole new record comes
// out, or nothing and the reason why.
#pragma once

#include "core/settings_records.h"

#include <functional>
#include <vector>

namespace crv {

enum class LegMode { BySpeed, ByArrival };

// The switches of the wizard that the computation reads.
struct LegSwitches {
    LegMode mode = LegMode::BySpeed;
    bool riverParts = false;   // the river and sea parts are taken into account
};

// Why a leg was not computed.
enum class LegFailure {
    None,
    NoLeg,                          // fewer than two ports, or no such leg
    BadDistance,                    // legDist not above 0, seaDist or the date-line distance outside it
    BadTimeShift,                   // a port's time shift not a number or outside -13 .. +14
    BadWait,                        // a wait not a number or negative
    BadDeparture,                   // the departure fields form no date
    BadArrival,                     // the arrival fields form no date, or the arrival leaves the calendar
    DepartureNotAfterPreviousArrival,
    NoSpeed,                        // by speed: a speed not above 0
    NoSailingTime,                  // by arrival: the waits fill the span, or the arrival lies before
    NoSeaTime,                      // by arrival: the river part needs all the time
};

// The question the wizard asks after a computation by arrival.
enum class SpeedQuestion { None, High, NotPositive };

struct LegResult {
    LegFailure failure = LegFailure::None;
    ScheduleLeg leg;                    // the computed record (only when failure is None)
    bool nextLegUncalculated = false;   // the next leg's departure no longer follows
    SpeedQuestion question = SpeedQuestion::None;
    // For the refusal of the departure: the previous arrival and the
    // departure, both in LT of the departure port.
    double previousArrivalLt = 0;
    double departureLt = 0;
};

// The main-engine fuel in t per nautical mile at a speed in knots.
using FuelPerMile = std::function<float(float speed)>;
// The fuel of the current ship with the model that the settings choose.
FuelPerMile currentShipFuelPerMile();

// The sailing time in hours of a leg split into its parts: river distance at
// the river speed (at the sea speed when there is none) plus sea distance at
// the sea speed. 0 when a part with distance has no speed above 0.
double splitSailHours(float legDist, float seaDist, float riverSpeed, float seaSpeed);

// The sea and river speeds a leg is shown with beside its distances and
// running time (`next` is the record that holds the leg's distances). A
// computed leg shows the speeds its parts ran at: its own sea and river
// speeds where their parts' times add up to its running time (a river part
// without a speed of its own ran at the sea speed and shows it), else its
// mean speed for both, as it was timed by speed over the whole leg, or from
// an arrival that left the river part's own speed no room, or moved to
// other dates. A leg not yet computed shows the speeds planned for it.
struct ShownPartSpeeds {
    float sea = 0;
    float river = 0;
};
ShownPartSpeeds shownPartSpeeds(const ScheduleLeg& leg, const ScheduleLeg& next);

// Computes leg k (1 .. count - 1) of legs (element 0 unused; record k + 1
// holds the leg's distances and the next port's time shift). Nothing in legs
// changes.
LegResult computeLeg(const std::vector<ScheduleLeg>& legs, int count, int k, const LegSwitches& sw,
                     const FuelPerMile& fuelPerMile);

// Writes a successful result into legs: record k, and the next record's
// calculated flag when its departure no longer follows. A failed result
// changes nothing. Returns whether it wrote.
bool applyLegResult(std::vector<ScheduleLeg>& legs, int count, int k, const LegResult& result);

// A sailing time as the result shows it: whole days, the whole hours left,
// the whole minutes of the fraction (cut, as the arrival moves by them), and
// the whole hours in all. Zero for a time that is not a finite number above 0.
struct SailTimeParts {
    int days = 0, hours = 0, minutes = 0, totalHours = 0;
    friend bool operator==(const SailTimeParts&, const SailTimeParts&) = default;
};
SailTimeParts sailTimeParts(double hours);

// Whether a departure or arrival field set forms a date the program can hold
// (year 100 .. 9999, month, day of that month, hour and minute in range).
bool legDepartureValid(const ScheduleLeg& l);
bool legArrivalValid(const ScheduleLeg& l);

}  // namespace crv
