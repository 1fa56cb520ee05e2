// Shifting the timetable in time: from a chosen port on, departures and
// arrivals move forward or back by days, hours and minutes; then the leg into
// the chosen port is computed again from its new times (sailing time, mean
// speed, date-line crossing) after a check of its dates in UT.
#pragma once

#include "core/settings_records.h"

#include <QString>
#include <optional>
#include <vector>

namespace crv {

// The settings of the last OK while the program runs (start: forward, from
// the arrival, nothing).
struct ShiftSettings {
    bool forward = true;
    bool fromArrival = true;
    int days = 0, hours = 0, minutes = 0;   // as entered, never negative
    friend bool operator==(const ShiftSettings&, const ShiftSettings&) = default;
};
ShiftSettings& lastShiftSettings();
// The 100-character form of the settings: 5 + 5 + 30 + 30 + 30 characters,
// each a whole number left-aligned and blank-padded.
QString shiftSettingsText(const ShiftSettings& s);

// The port the shift starts from for a row of the timetable window: its
// number when it names a port, the port of a date-line row (its negative
// leg number), else port 1.
int shiftStartPort(int rowData, int portCount);

// Why the recomputed leg is not computed.
enum class LegDateProblem { None, ArrivalNotAfterDeparture, NextDepartureNotAfterArrival, NoSailingTime };

struct ShiftResult {
    // false: a date would leave the calendar, or the times around the
    // chosen port would no longer stand in order (`problem`); nothing changed
    bool applied = false;
    LegDateProblem problem = LegDateProblem::None;
    int recomputedLeg = 0;          // k = p - 1, or 0
    // A shift refused for the order of its times: the legs as it would have
    // left them, for the message that shows those times.
    std::vector<ScheduleLeg> refusedLegs;
};

// Shifts legs 1..count (element 0 unused) from port `startPort`. A date not
// yet set (all its fields 0, shown as "N/A") stays unset. The moved dates
// are checked first: a date outside the years 100 to 9999 refuses the whole
// shift, and so does a departure from the chosen port's leg before its
// arrival or an arrival at the chosen port before the next departure (the
// only places where moved and unmoved times meet). Then leg startPort - 1 is
// computed again.
ShiftResult shiftTimetableLegs(std::vector<ScheduleLeg>& legs, int count, int startPort, const ShiftSettings& s);

// The date-time of a leg's departure / arrival fields.
double legDeparture(const ScheduleLeg& l);
double legArrival(const ScheduleLeg& l);
// Writes a date-time into a leg's departure / arrival fields.
void setLegDeparture(ScheduleLeg& l, double t);
void setLegArrival(ScheduleLeg& l, double t);

// Whether the times of leg k (1..count-1) stand in order, compared in UT
// with each field's own port shift: its departure before its arrival, the
// arrival before the departure from that port. Times not yet set are not
// compared.
LegDateProblem legDateOrder(const std::vector<ScheduleLeg>& legs, int count, int k);

// Computes leg k (1..count-1) again from its stored times: dates compared in
// UT with each field's own port shift; a sailing time of 0 or less keeps the
// leg's values, and so does a leg whose departure or arrival is not yet set.
// The result says what kept it from being computed.
LegDateProblem recomputeLeg(std::vector<ScheduleLeg>& legs, int count, int k);

}  // namespace crv
